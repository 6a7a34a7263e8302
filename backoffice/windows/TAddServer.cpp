/*
 * Builds the shop entry form as two groups, the shop fields and the four database fields. Ask
 * leaves the form empty for an insert or fills it from the registry for an edit, then runs the
 * window modally. Every change to a field re-runs the button rules: saving needs all seven fields,
 * and the test needs only the path. The registry's save outcome either closes the window with
 * acceptance or colours the named field, or all four database fields, light red and shows the
 * message in the information window. The marks go back to white and light green on the user's next
 * edit or on a double-click default.
 */
#include "TAddServer.h"

#include "OfficeSession.h"
#include "SessionTexts.h"
#include "TInfo.h"

#include "ConfigFiles.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// Field backgrounds: White is for the shop fields, LightGreen for the database fields at rest, and
// LightRed for the fields a failed save points at. ClearMarks and Save apply them.
const char* const White = "QLineEdit { background: white; }";
const char* const LightGreen = "QLineEdit { background: #d8f5d8; }";
const char* const LightRed = "QLineEdit { background: #ffc8c8; }";

// Each field gets its object name, a cap on how many characters can be typed, and a minimum width
// of 320 pixels.
QLineEdit* NewField(QWidget* parent, const char* name, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setMinimumWidth(320);
    return field;
}
} // namespace

TAddServer::TAddServer(OfficeSession& session, TInfo& info, QWidget* parent)
    : QDialog(parent), session_(session), info_(info) {
    setObjectName("TAddServer");
    setWindowTitle(text::AddServerCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));

    // Widths follow the columns of the shop list; user and password hold 20 characters, three
    // stored for each.
    auto* shop = new QGroupBox(text::ShopGroup, this);
    auto* shopForm = new QFormLayout(shop);
    number_ = NewField(shop, "Number", 10);
    name_ = NewField(shop, "Name", 60);
    address_ = NewField(shop, "Address", 100);
    shopForm->addRow(text::NumberLabel, number_);
    shopForm->addRow(text::ShopNameLabel, name_);
    shopForm->addRow(text::ShopAddressLabel, address_);
    layout->addWidget(shop);

    auto* base = new QGroupBox(text::DatabaseGroup, this);
    auto* baseForm = new QFormLayout(base);
    server_ = NewField(base, "Server", 60);
    path_ = NewField(base, "Path", 255);
    user_ = NewField(base, "User", 20);
    password_ = NewField(base, "Password", 20);
    password_->setEchoMode(QLineEdit::Password);
    baseForm->addRow(text::ServerLabel, server_);
    baseForm->addRow(text::PathLabel, path_);
    baseForm->addRow(text::UserLabel, user_);
    baseForm->addRow(text::PasswordLabel, password_);
    layout->addWidget(base);

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(text::ButtonSave, this);
    save_->setObjectName("Save");
    auto* close = new QPushButton(text::ButtonClose, this);
    close->setObjectName("Close");
    test_ = new QPushButton(text::ButtonTest, this);
    test_->setObjectName("Test");
    for (QPushButton* b : {save_, close, test_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(save_, &QPushButton::clicked, this, &TAddServer::Save);
    connect(test_, &QPushButton::clicked, this, &TAddServer::Test);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* field : {number_, name_, address_, server_, path_, user_, password_}) {
        // textEdited fires only on the user's typing, so filling the fields in Ask keeps the marks
        // as they are. textChanged below also fires for programmatic setText, which keeps the
        // buttons current either way.
        connect(field, &QLineEdit::textEdited, this, [this] {
            ClearMarks();
            EnableButtons();
        });
        connect(field, &QLineEdit::textChanged, this, &TAddServer::EnableButtons);
    }
    // Name and address get no filter, so double-clicking them does nothing special. The number
    // field is filtered only to block key repeat.
    for (QLineEdit* field : {number_, server_, path_, user_, password_})
        field->installEventFilter(this);
}

// Maps the field named by a save outcome to its edit box. Field::None gives nullptr, which Save
// checks before marking or focusing.
QLineEdit* TAddServer::FieldOf(Field field) const {
    switch (field) {
    case Field::Number:
        return number_;
    case Field::Name:
        return name_;
    case Field::Address:
        return address_;
    case Field::Server:
        return server_;
    case Field::Path:
        return path_;
    case Field::User:
        return user_;
    case Field::Password:
        return password_;
    case Field::None:
        break;
    }
    return nullptr;
}

bool TAddServer::Ask(Mode mode, std::int64_t id) {
    mode_ = mode;
    id_ = id;
    for (QLineEdit* field : {number_, name_, address_, server_, path_, user_, password_})
        field->clear();
    // In edit mode a registry failure makes Ask return false before the window is shown. An id
    // that is not found leaves every field empty, as for an insert.
    if (mode == Mode::Edit) {
        std::optional<ServerEntry> entry;
        if (!shopui::Guarded(this, [&] { entry = ServerRegistry(session_.Admin()).Read(id); }))
            return false;
        if (entry) {
            number_->setText(QString::fromStdString(entry->number));
            name_->setText(QString::fromStdString(entry->name));
            address_->setText(QString::fromStdString(entry->address));
            server_->setText(QString::fromStdString(entry->server));
            path_->setText(QString::fromStdString(entry->path));
            user_->setText(QString::fromStdString(entry->user));
            password_->setText(QString::fromStdString(entry->password));
        }
    }
    // Called explicitly because the setText calls above do not reach the textEdited handler, so
    // the marks would otherwise stay as the last use left them.
    ClearMarks();
    EnableButtons();
    // On showing, the test needs every database field.
    test_->setEnabled(!server_->text().isEmpty() && !path_->text().isEmpty() &&
                      !user_->text().isEmpty() && !password_->text().isEmpty());
    number_->setFocus();
    // Ask returns true only through accept(), which only a successful Save reaches. Close and Esc
    // both reject.
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

// Saving needs text in all seven fields. The test needs only the path, which is looser than the
// check Ask applies on showing, so after the first edit a test can run with the server, user or
// password empty.
void TAddServer::EnableButtons() {
    bool all = true;
    for (QLineEdit* field : {number_, name_, address_, server_, path_, user_, password_})
        all = all && !field->text().isEmpty();
    save_->setEnabled(all);
    test_->setEnabled(!path_->text().isEmpty());
}

// The shop fields go white and the database fields light green, removing any red left by a failed
// save.
void TAddServer::ClearMarks() {
    for (QLineEdit* field : {number_, name_, address_})
        field->setStyleSheet(White);
    for (QLineEdit* field : {server_, path_, user_, password_})
        field->setStyleSheet(LightGreen);
}

bool TAddServer::eventFilter(QObject* watched, QEvent* event) {
    // The list opens this window with the numeric pad's "+": a key held a moment too long
    // must not repeat into the number.
    if (watched == number_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->isAutoRepeat())
        return true;
    // Only the filtered fields reach here, and the number field is excluded, so this covers the
    // server, path, user and password fields. The double-click is swallowed after the value is
    // filled in.
    if (event->type() == QEvent::MouseButtonDblClick && watched != number_) {
        // The usual value of the field.
        if (watched == server_) server_->setText(text::UsualServer);
        if (watched == path_)
            path_->setText(QString::fromStdString((shopdata::DataFolder() / "AD.GDB").string()));
        if (watched == user_) user_->setText(text::UsualUser);
        if (watched == password_) password_->setText(text::UsualPassword);
        ClearMarks();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only the number is trimmed; the other fields go to the registry exactly as typed. The id is the
// one Ask received.
ServerEntry TAddServer::Typed() const {
    ServerEntry e;
    e.id = id_;
    e.number = number_->text().trimmed().toStdString();
    e.name = name_->text().toStdString();
    e.address = address_->text().toStdString();
    e.server = server_->text().toStdString();
    e.path = path_->text().toStdString();
    e.user = user_->text().toStdString();
    e.password = password_->text().toStdString();
    return e;
}

void TAddServer::Save() {
    // Returns at once unless all seven fields hold text, which is the rule EnableButtons keeps in
    // the button's state.
    if (!save_->isEnabled()) return;
    SaveOutcome outcome;
    if (!shopui::Guarded(this,
                         [&] { outcome = ServerRegistry(session_.Admin()).Save(Typed(), mode_); }))
        return;
    if (outcome.saved) {
        accept();
        return;
    }
    info_.ShowMessage(outcome.heading, outcome.text);
    // databaseFields marks all four database fields; otherwise only the named field is marked.
    // Focus still goes to the named field when one is given.
    if (outcome.databaseFields) {
        for (QLineEdit* field : {server_, path_, user_, password_})
            field->setStyleSheet(LightRed);
    } else if (QLineEdit* field = FieldOf(outcome.field)) {
        field->setStyleSheet(LightRed);
    }
    if (QLineEdit* field = FieldOf(outcome.field)) field->setFocus();
}

void TAddServer::Test() {
    if (!test_->isEnabled()) return;
    // The connection test runs synchronously under a wait cursor. The cursor is restored before
    // the answer appears in the information window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LinkAnswer answer = TestConnection(Typed());
    QApplication::restoreOverrideCursor();
    info_.ShowMessage(answer.heading, answer.text);
}

} // namespace backoffice
