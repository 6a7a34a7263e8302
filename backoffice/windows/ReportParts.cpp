#include "ReportParts.h"

#include "ReportTexts.h"

#include "Theme.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice::reportparts {

QLabel* AddHead(QDialog* window, QVBoxLayout* layout, const char* heading) {
    layout->addWidget(shopui::Theme::Bar(window, "bar.bmp"));
    auto* title = new QLabel(heading, window);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    layout->addWidget(title);
    auto* shopName = new QLabel(window);
    shopName->setObjectName("ShopName");
    layout->addWidget(shopName);
    return shopName;
}

QDateEdit* DateField(QWidget* parent, const char* objectName) {
    auto* field = new QDateEdit(QDate::currentDate(), parent);
    field->setObjectName(objectName);
    field->setDisplayFormat("dd.MM.yyyy");
    field->setCalendarPopup(true);
    field->setDateRange(QDate(2005, 1, 1), QDate::currentDate().addYears(10));
    field->setEnabled(false);
    return field;
}

shopdata::Date DateOf(const QDateEdit* field) {
    const QDate d = field->date();
    return shopdata::Date{std::chrono::year(d.year()),
                          std::chrono::month(static_cast<unsigned>(d.month())),
                          std::chrono::day(static_cast<unsigned>(d.day()))};
}

PrintClose AddPrintClose(QDialog* window, QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    PrintClose buttons{new QPushButton(reporttext::PrintButton, window),
                       new QPushButton(reporttext::CloseButton, window)};
    buttons.print->setObjectName("Print");
    buttons.close->setObjectName("Close");
    for (QPushButton* b : {buttons.print, buttons.close}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    layout->addWidget(shopui::Theme::Bar(window, "bottom_bar.bmp"));
    return buttons;
}

} // namespace backoffice::reportparts
