#pragma once

// Password hashes (Argon2id). No password is ever stored, shown or logged.

#include <QString>

namespace core::passwords {

// A new Argon2id hash string of `password` (UTF-8).
QString hash(const QString &password);
// True when `password` matches `stored`, exactly (case and blanks count).
bool verify(const QString &stored, const QString &password);
bool looksLikeHash(const QString &text);

// Users' passwords match whatever the case of their letters, as user names
// do: they are hashed and verified case-folded.
QString hashUserPassword(const QString &password);
bool verifyUserPassword(const QString &stored, const QString &typed);

// Lowest cost for tests that hash many times.
void useFastHashing(bool fast);

// How many hashes and verifications this process has computed (each costs
// a noticeable moment and tens of megabytes), for tests that count them.
struct Work
{
    int hashes = 0;
    int verifies = 0;
};
Work workDone();

} // namespace core::passwords
