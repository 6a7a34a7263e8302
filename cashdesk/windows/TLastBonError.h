#pragma once
// The till's message window: one text and OK. A caption stays until the next caller gives
// another, so messages without a caption of their own keep the last one.

#include <QDialog>
#include <string>

class QLabel;

namespace shoplogic {
struct Refusal;
}

namespace cashdesk {

using shoplogic::Refusal;

class TLastBonError : public QDialog {
  public:
    explicit TLastBonError(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    void SetText(const QString& text);
    QString Text() const;

    // Sets the text (and the caption when one is given) and shows the window modally.
    void ShowMessage(const QString& text, const QString& caption = {});
    void ShowMessage(const Refusal& refusal);

  private:
    QLabel* text_;
};

} // namespace cashdesk
