#pragma once
// The identification window, the back office's main window: the administrator types a
// password alone. A known password opens the local shop and its main window (local mode) or
// the shop list (remote mode); when that is left the run ends. Esc ends it at once.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace backoffice {

class OfficeSession;
class ShopLink;
class TForm1;
class TInfo;
class TSelectServer;
class TSplash;

class TIdentification : public QDialog {
  public:
    TIdentification(OfficeSession& session, ShopLink& shop, TInfo& info);

    // The windows made after this one.
    void SetWindows(TForm1* main, TSelectServer* select, TSplash* splash = nullptr);

    QLineEdit* Password() const { return password_; }
    QPushButton* OkButton() const { return ok_; }

    void reject() override;

    // The run is over: the window closed, the shop and the administrators' database too.
    std::function<void()> onEnded;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OkClick();
    void End();

    OfficeSession& session_;
    ShopLink& shop_;
    TInfo& info_;
    TForm1* main_ = nullptr;
    TSelectServer* select_ = nullptr;
    TSplash* splash_ = nullptr;
    QLineEdit* password_;
    QPushButton* ok_;
};

} // namespace backoffice
