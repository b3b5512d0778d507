/*
 * Hashes and verifies passwords in libsodium's Argon2id string format. Sodium is started once per
 * process, when first needed. Each hash and each verification adds to a process-wide tally for
 * tests, and a fast flag lowers the cost to the library minimum. User passwords are case-folded
 * before either step, so the case of their letters does not matter.
 */
#include "core/Passwords.h"

#include <QRegularExpression>

#include <sodium.h>

#include <stdexcept>

namespace core::passwords {

namespace {

bool g_fast = false;
Work g_work;

void ensureSodium()
{
    // The static runs sodium_init only once; a failure is remembered, and every later call throws
    // again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not start.");
}

} // namespace

void useFastHashing(bool fast)
{
    g_fast = fast;
}

Work workDone()
{
    return g_work;
}

QString hash(const QString &password)
{
    ensureSodium();
    ++g_work.hashes;
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = g_fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, bytes.constData(), size_t(bytes.size()), ops, mem, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("Out of memory while hashing a password.");
    // The library writes a NUL-terminated ASCII string, so Latin-1 conversion keeps it unchanged.
    return QString::fromLatin1(out);
}

bool verify(const QString &stored, const QString &password)
{
    // Text not shaped like an Argon2id hash is rejected before any costly work and is not counted
    // as a verification.
    if (!looksLikeHash(stored))
        return false;
    ensureSodium();
    ++g_work.verifies;
    const QByteArray hashed = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

bool looksLikeHash(const QString &text)
{
    // $argon2id$v=19$m=<memory>,t=<passes>,p=<lanes>$<salt>$<hash>, the salt
    // and hash in unpadded base64.
    static const QRegularExpression form(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=[0-9]{1,10},t=[0-9]{1,10},p=[0-9]{1,3}\\$[A-Za-z0-9+/]{11,}\\$[A-Za-z0-9+/]{16,}$"));
    // The length limit keeps the text, with its terminator, within libsodium's fixed hash-string
    // size.
    return text.size() < crypto_pwhash_STRBYTES && form.match(text).hasMatch();
}

QString hashUserPassword(const QString &password)
{
    return hash(password.toCaseFolded());
}

// Folding the typed text the same way as at hashing makes Secret and SECRET verify alike.
bool verifyUserPassword(const QString &stored, const QString &typed)
{
    return verify(stored, typed.toCaseFolded());
}

} // namespace core::passwords
