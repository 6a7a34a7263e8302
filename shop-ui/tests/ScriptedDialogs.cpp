/*
 * Records every window and box opened through the Dialogs hook and answers modal windows from the
 * queued answers, one per window in the order they open. Exec runs the front answer on the shown
 * dialog and returns the result it left, the two box methods only record, and TypeAndEnter and
 * Press build answers that find a child widget by object name.
 */
#include "ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace shopuitest {

int ScriptedDialogs::Exec(QDialog& dialog) {
    shown.push_back({dialog.objectName(), dialog.windowTitle(), MessageText(dialog)});
    // Set before any answer runs, so a window with no answer, or an answer that neither accepts
    // nor rejects, reports Rejected as Esc would.
    dialog.setResult(QDialog::Rejected);
    if (answers.empty()) return QDialog::Rejected;
    Answer answer = std::move(answers.front());
    answers.pop_front();
    dialog.show();
    answer(dialog);
    dialog.hide();
    return dialog.result();
}

void ScriptedDialogs::Message(QWidget*, const QString& title, const QString& text) {
    shown.push_back({"message box", title, text});
}

void ScriptedDialogs::Critical(QWidget*, const QString& title, const QString& text) {
    shown.push_back({"error box", title, text});
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::Of(const QString& window) const {
    std::vector<Shown> found;
    for (const Shown& s : shown)
        if (s.window == window) found.push_back(s);
    return found;
}

ScriptedDialogs::Answer TypeAndEnter(const char* field, const QString& text) {
    return [field, text](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(field);
        // ASSERT_NE in this void lambda only returns from the lambda, so a missing field ends the
        // answer and Exec returns the result already on the dialog.
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

ScriptedDialogs::Answer Press(const char* button) {
    return [button](QDialog& dialog) {
        auto* b = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
}

} // namespace shopuitest
