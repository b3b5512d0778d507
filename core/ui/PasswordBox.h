#pragma once

#include <QChar>
#include <QObject>

#include <functional>

class QLineEdit;
class QTimer;

namespace core::ui {

// Masks a password box: every typed character shows as `mask`.
void maskPassword(QLineEdit *box, QChar mask);

// A password gate's check when typing pauses: `check` runs once the box has
// had no typed key for `pauseMs`, so the right password opens the gate without
// Enter, and a fast typist's keys cost one check (an Argon2id verification
// each), not one per key. Enter's own check calls cancel(), and so does the
// gate's locking, so no check of a cleared box is left waiting.
class PausedCheck : public QObject
{
public:
    static constexpr int kPauseMs = 300;
    PausedCheck(QLineEdit *box, std::function<void()> check, int pauseMs = kPauseMs);
    void cancel();

private:
    QTimer *m_timer;
};

} // namespace core::ui
