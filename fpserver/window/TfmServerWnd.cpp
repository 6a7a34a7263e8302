/*
 * Builds the server's settings dialog: two combo boxes whose indices are the stored printer type
 * and printer model. Showing the dialog copies the current settings into the boxes under a loading
 * flag, so the change signals this causes write nothing back. A choice made by the user is applied
 * to the running server and written to the registry file at once; Done applies and writes both
 * again and hides the dialog, and closing it only hides it.
 */
#include "TfmServerWnd.h"

#include "ServerRegistry.h"
#include "ServerSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace fp {

TfmServerWnd::TfmServerWnd(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
    setWindowTitle(QStringLiteral("FP7140 server"));
    rgPrinterType = new QComboBox(this);
    // The item order is the stored value: index 0 is BULGARIAN, index 1 ENGLISH, and so on.
    rgPrinterType->addItems({"BULGARIAN", "ENGLISH", "ROMANIAN", "SERBIAN", "KENYAN", "UKRAINIAN",
                             "LITHUANIAN", "MACEDONIAN"});
    rgPrinterModel = new QComboBox(this);
    rgPrinterModel->addItems({"Desk printers (FP7140 family)", "Portable PDA printer"});

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fiscal printer type "), rgPrinterType);
    form->addRow(QStringLiteral("Fiscal printer - model  "), rgPrinterModel);

    auto* done = new QPushButton(QStringLiteral("&Done"), this);
    done->setObjectName(QStringLiteral("sbClose"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        new QLabel(QStringLiteral("Version : ") + QCoreApplication::applicationVersion(), this));
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // currentIndexChanged also fires for setCurrentIndex calls from code, which is why the
    // handlers check loading_.
    connect(rgPrinterType, &QComboBox::currentIndexChanged, this,
            &TfmServerWnd::rgPrinterTypeChange);
    connect(rgPrinterModel, &QComboBox::currentIndexChanged, this,
            &TfmServerWnd::rgPrinterModelChange);
    connect(done, &QPushButton::clicked, this, &TfmServerWnd::sbCloseClick);
    connect(help, &QPushButton::clicked, this, &TfmServerWnd::ShowHelp);
}

void TfmServerWnd::showEvent(QShowEvent* event) {
    loading_ = true;
    // Without loading_ set, these two calls would write the values just read back to the registry.
    rgPrinterType->setCurrentIndex(FirmwareType());
    rgPrinterModel->setCurrentIndex(PrinterModel());
    loading_ = false;
    QDialog::showEvent(event);
}

void TfmServerWnd::closeEvent(QCloseEvent* event) {
    // Ignoring the close keeps the dialog alive so it can be shown again; it is only hidden.
    event->ignore();
    hide();
}

void TfmServerWnd::rgPrinterTypeChange(int index) {
    // -1 means no item is selected and is never stored.
    if (loading_ || index < 0) return;
    WriteRegistryValue(FirmwareTypeValue, index);
    SetFirmwareType(index);
}

void TfmServerWnd::rgPrinterModelChange(int index) {
    if (loading_ || index < 0) return;
    SetPrinterModel(index);
    WriteRegistryValue(PrinterModelValue, index);
}

void TfmServerWnd::sbCloseClick() {
    // Both values are applied and written even when unchanged, so the registry file ends up
    // matching the boxes.
    SetFirmwareType(rgPrinterType->currentIndex());
    SetPrinterModel(rgPrinterModel->currentIndex());
    WriteRegistryValue(FirmwareTypeValue, FirmwareType());
    WriteRegistryValue(PrinterModelValue, PrinterModel());
    hide();
}

void TfmServerWnd::ShowHelp() {
    // The help file is looked for beside the program and opened by the desktop's default handler.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/FPHELP.chm"));
}

} // namespace fp
