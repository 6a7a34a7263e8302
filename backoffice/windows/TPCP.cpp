/*
 * Builds the port and peripherals window with three group boxes: printer port and speed, display
 * text, and drawer pulse, each with its own test button. FormShow preselects the port and speed
 * from the printer's tuning lines and the pulse from its preset. Each test runs under a wait
 * cursor inside Guarded, using the chosen port number and the speed text. After a printer test its
 * result message is shown. After a display or drawer test, printerSwitchedOff is called as well
 * when the result reports the printer inactive.
 */
#include "TPCP.h"

#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"
#include "PrinterTests.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "ConfigFiles.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace tuning = shopdata::tuning;

namespace {

// Entries are read as UTF-8 and keep their order, so an item's index is its place in the list.
QComboBox* List(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const char* entry : entries)
        box->addItem(QString::fromUtf8(entry));
    return box;
}

// autoDefault is off, so Enter does not start a test by itself.
QPushButton* TestButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(fptext::PcpTest, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TPCP::TPCP(FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), printer_(printer), info_(info) {
    setObjectName("TPCP");
    setWindowTitle(fptext::PcpCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));

    auto* printerGroup = new QGroupBox(fptext::PcpPrinterGroup, this);
    auto* printerForm = new QFormLayout(printerGroup);
    const auto& p = fptext::Ports;
    // Eight ports; the item at index i stands for port i + 1, as ChosenPort returns.
    port_ = List(printerGroup, "Port", {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
    const auto& s = fptext::Speeds;
    speed_ = List(printerGroup, "Speed", {s[0], s[1], s[2], s[3]});
    printerTest_ = TestButton(printerGroup, "PrinterTest");
    printerForm->addRow(fptext::PcpPort, port_);
    printerForm->addRow(fptext::PcpSpeed, speed_);
    printerForm->addRow(printerTest_);
    layout->addWidget(printerGroup);

    auto* displayGroup = new QGroupBox(fptext::PcpDisplayGroup, this);
    auto* displayForm = new QFormLayout(displayGroup);
    displayText_ = new QLineEdit(QString::fromUtf8(fptext::DisplayPreset), displayGroup);
    displayText_->setObjectName("DisplayText");
    displayText_->setMaxLength(fptext::DisplayTextLength);
    // Wide enough for DisplayTextLength 'x' characters, plus a 12-pixel margin.
    displayText_->setMinimumWidth(
        displayText_->fontMetrics().horizontalAdvance(QString(fptext::DisplayTextLength, 'x')) +
        12);
    displayTest_ = TestButton(displayGroup, "DisplayTest");
    displayForm->addRow(fptext::PcpDisplayText, displayText_);
    displayForm->addRow(displayTest_);
    layout->addWidget(displayGroup);

    auto* drawerGroup = new QGroupBox(fptext::PcpDrawerGroup, this);
    auto* drawerForm = new QFormLayout(drawerGroup);
    const auto& u = fptext::Pulses;
    pulse_ = List(drawerGroup, "Pulse", {u[0], u[1], u[2], u[3], u[4], u[5], u[6]});
    drawerTest_ = TestButton(drawerGroup, "DrawerTest");
    drawerForm->addRow(fptext::PcpPulse, pulse_);
    drawerForm->addRow(drawerTest_);
    layout->addWidget(drawerGroup);

    auto* buttons = new QHBoxLayout;
    close_ = new QPushButton(fptext::ButtonClose, this);
    close_->setObjectName("Close");
    close_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(printerTest_, &QPushButton::clicked, this, &TPCP::TestPrinter);
    connect(displayTest_, &QPushButton::clicked, this, [this] { TestDevice(false); });
    connect(drawerTest_, &QPushButton::clicked, this, [this] { TestDevice(true); });
    // Closing always rejects; no test result changes how the window ends.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TPCP::Ask() {
    FormShow();
    shopui::Dialogs::Current().Exec(*this);
}

void TPCP::FormShow() {
    // The port and speed in use, so that a test of them changes nothing by accident.
    const int port = shopdata::ConfigNumber(printer_.TuningLine(tuning::PortNumber));
    // Example: port 3 selects index 2. A value of 0, or one above the eight entries such as 9,
    // falls back to index 0.
    port_->setCurrentIndex(port >= 1 && port <= port_->count() ? port - 1 : 0);
    const int speed =
        speed_->findText(QString::fromStdString(printer_.TuningLine(tuning::BaudRate)));
    // A speed that is not among the entries falls back to the first one.
    speed_->setCurrentIndex(speed >= 0 ? speed : 0);
    // If the preset is not among the entries, findText gives -1 and no pulse is selected.
    pulse_->setCurrentIndex(pulse_->findText(fptext::PulsePreset));
    port_->setFocus();
}

int TPCP::ChosenPort() const {
    // Index 0 gives port 1.
    return port_->currentIndex() + 1;
}

void TPCP::TestPrinter() {
    PortTestResult result;
    bool done = false;
    {
        // The wait cursor lives only in this block, so it is gone before the message box appears.
        const WaitCursor wait;
        done = shopui::Guarded(this, [&] {
            result = TestPrinterPort(printer_, ChosenPort(), speed_->currentText().toStdString());
        });
    }
    // A failure inside Guarded shows no result message here.
    if (done) info_.ShowMessage(result.message.heading, result.message.text);
}

void TPCP::TestDevice(bool drawer) {
    DeviceTestResult result;
    bool done = false;
    {
        const WaitCursor wait;
        const std::string speed = speed_->currentText().toStdString();
        done = shopui::Guarded(this, [&] {
            result = drawer
                         ? TestDrawer(printer_, ChosenPort(), speed, pulse_->currentText().toInt())
                         : TestDisplay(printer_, ChosenPort(), speed,
                                       displayText_->text().toStdString());
        });
    }
    if (!done) return;
    // The callback is checked first, since it may be unset.
    if (result.printerInactive && printerSwitchedOff) printerSwitchedOff();
    info_.ShowMessage(result.message.heading, result.message.text);
}

} // namespace backoffice
