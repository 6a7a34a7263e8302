/*
 * Builds and runs the editing panel of one operator. The level and rights live in form_, and the
 * widgets only mirror it: each click first changes form_, then ShowForm redraws the radios, the
 * right boxes and the default box from it. The name and password stay in their fields until Form()
 * merges them into a copy of form_. Load and Clear replace form_ and the fields together, so one
 * panel can serve place after place.
 */
#include "OperatorPanel.h"

#include "OperatorTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace shopui {

namespace text = shoplogic::operatortext;
using shoplogic::EditedRights;
using shoplogic::OperatorLevel;

namespace {

QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false); // Enter belongs to the fields
    return button;
}

} // namespace

OperatorPanel::OperatorPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("EditPanel");
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(new QLabel(text::NameLabel, this));
    name_ = new QLineEdit(this);
    name_->setObjectName("Name");
    name_->setMaxLength(static_cast<int>(shoplogic::MaxOperatorName));
    form->addWidget(name_);
    form->addWidget(new QLabel(text::PasswordLabel, this));
    password_ = new QLineEdit(this);
    password_->setObjectName("Password");
    form->addWidget(password_);
    auto* levels = new QGroupBox(text::LevelHeading, this);
    auto* levelLayout = new QVBoxLayout(levels);
    administrator_ = new QRadioButton(text::Administrator, levels);
    administrator_->setObjectName("Administrator");
    cashier_ = new QRadioButton(text::Cashier, levels);
    cashier_->setObjectName("Cashier");
    levelLayout->addWidget(administrator_);
    levelLayout->addWidget(cashier_);
    form->addWidget(levels);
    auto* rights = new QGroupBox(text::RightsHeading, this);
    auto* rightsLayout = new QGridLayout(rights);
    for (std::size_t i = 0; i < EditedRights.size(); ++i) {
        const int ptr = EditedRights[i];
        auto* box = new QCheckBox(text::RightCaptions[i], rights);
        box->setObjectName(QString("PTR%1").arg(ptr));
        // Five boxes to a column: the box at index 7 goes to row 2 of column 1.
        rightsLayout->addWidget(box, static_cast<int>(i % 5), static_cast<int>(i / 5));
        rights_[ptr] = box;
        // clicked comes only from the user, not from the setChecked calls in ShowForm, so
        // redrawing never feeds back into form_.
        connect(box, &QCheckBox::clicked, this, [this, ptr](bool on) { RightClicked(ptr, on); });
    }
    form->addWidget(rights);
    defaults_ = new QCheckBox(text::DefaultRights, this);
    defaults_->setObjectName("DefaultRights");
    form->addWidget(defaults_);
    auto* commands = new QHBoxLayout;
    save_ = Button(this, text::Save, "Save");
    cancel_ = Button(this, text::Cancel, "Cancel");
    commands->addWidget(save_);
    commands->addWidget(cancel_);
    form->addLayout(commands);

    const auto save = [this] {
        // Enter in either field and the button end alike; with no onSave set they do nothing.
        if (onSave) onSave();
    };
    connect(name_, &QLineEdit::returnPressed, this, save);
    connect(password_, &QLineEdit::returnPressed, this, save);
    connect(save_, &QPushButton::clicked, this, save);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (onCancel) onCancel();
    });
    connect(administrator_, &QRadioButton::clicked, this, &OperatorPanel::LevelChanged);
    connect(cashier_, &QRadioButton::clicked, this, &OperatorPanel::LevelChanged);
    connect(defaults_, &QCheckBox::clicked, this, &OperatorPanel::DefaultsClicked);
    // Draws the default-built form_ so the widgets agree with it from the start.
    ShowForm();
}

QCheckBox* OperatorPanel::RightBox(int ptr) const {
    QCheckBox* box = rights_.at(ptr);
    // The array's at throws std::out_of_range for a number past its 15 places; a place inside it
    // that got no box is null and throws the same here.
    if (!box) throw std::out_of_range("no box for PTR" + std::to_string(ptr));
    return box;
}

void OperatorPanel::Load(const shoplogic::OperatorForm& form) {
    // Level and rights come from this form from now on; name and password are read back from the
    // fields.
    form_ = form;
    name_->setText(QString::fromStdString(form.name));
    password_->setText(QString::fromStdString(form.password));
    // A loaded form never starts with the default box ticked, whatever rights it holds.
    defaults_->setChecked(false);
    ShowForm();
}

void OperatorPanel::Clear() {
    form_ = {};
    name_->clear();
    password_->clear();
    defaults_->setChecked(false);
    ShowForm();
}

shoplogic::OperatorForm OperatorPanel::Form() const {
    // Level and rights as the clicks left them; only the two texts come from the widgets.
    shoplogic::OperatorForm form = form_;
    form.name = name_->text().toStdString();
    form.password = password_->text().toStdString();
    return form;
}

void OperatorPanel::ShowForm() {
    const bool administrator = form_.level == OperatorLevel::Administrator;
    administrator_->setChecked(administrator);
    cashier_->setChecked(!administrator);
    for (int ptr : EditedRights) {
        // For an administrator the boxes show ticked without touching form_'s own rights, so
        // switching back to cashier shows them as they were.
        rights_[ptr]->setChecked(administrator || form_.Right(ptr));
        // An administrator has every right; registration needs manual deliveries.
        rights_[ptr]->setEnabled(!administrator && (ptr != 4 || form_.Right(3)));
    }
    // The default rights mean nothing for an administrator, so the box is locked and unticked.
    defaults_->setEnabled(!administrator);
    if (administrator) defaults_->setChecked(false);
}

void OperatorPanel::LevelChanged() {
    // Read after the click: the two radios share a group box, so exactly one is checked and the
    // administrator radio alone decides.
    form_.level =
        administrator_->isChecked() ? OperatorLevel::Administrator : OperatorLevel::Cashier;
    ShowForm();
}

void OperatorPanel::RightClicked(int ptr, bool ticked) {
    form_.SetRight(ptr, ticked);
    // A right changed by hand means the rights are no longer the defaults.
    defaults_->setChecked(false);
    ShowForm();
}

void OperatorPanel::DefaultsClicked(bool ticked) {
    // Unticking restores nothing: the rights stay as SetDefaultRights left them until a box is
    // changed.
    if (ticked) form_.SetDefaultRights();
    ShowForm();
}

} // namespace shopui
