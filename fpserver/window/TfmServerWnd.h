#pragma once
// The server's settings window: printer type and printer model, kept in the registry file.
// Hidden at start; the tray's "Control panel" shows it; closing it only hides it.

#include <QDialog>

class QComboBox;

namespace fp {

class TfmServerWnd : public QDialog {
    Q_OBJECT
  public:
    explicit TfmServerWnd(QWidget* parent = nullptr);

    QComboBox* rgPrinterType = nullptr;
    QComboBox* rgPrinterModel = nullptr;

    void sbCloseClick();
    static void ShowHelp();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void rgPrinterTypeChange(int index);
    void rgPrinterModelChange(int index);
    bool loading_ = false;
};

} // namespace fp
