#pragma once
// The back office's message window: a heading (as a rule "Съобщение" and a number) and a text,
// closed with "Затвори" or Esc. For a question a caller shows the second button "Да" (Enter);
// closing hides it again.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace backoffice {

class TInfo : public QDialog {
  public:
    explicit TInfo(QWidget* parent = nullptr);

    // Shows the heading and text modally.
    void ShowMessage(const QString& heading, const QString& text);
    void ShowMessage(const std::string& heading, const std::string& text);
    // The same with "Да": true when it was answered with "Да" (or Enter).
    bool Ask(const QString& heading, const QString& text);

    QString Heading() const;
    QString Text() const;
    QPushButton* CloseButton() const { return close_; }
    QPushButton* YesButton() const { return yes_; }

  protected:
    void done(int result) override;

  private:
    QLabel* heading_;
    QLabel* text_;
    QPushButton* close_;
    QPushButton* yes_;
};

} // namespace backoffice
