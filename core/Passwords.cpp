#include "core/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace core::passwords {

namespace {

bool g_fast = false;

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not start.");
}

} // namespace

void useFastHashing(bool fast)
{
    g_fast = fast;
}

QString hash(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = g_fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, bytes.constData(), size_t(bytes.size()), ops, mem, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("Out of memory while hashing a password.");
    return QString::fromLatin1(out);
}

bool verify(const QString &stored, const QString &password)
{
    if (!looksLikeHash(stored))
        return false;
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

bool looksLikeHash(const QString &text)
{
    return text.startsWith(QLatin1String("$argon2id$")) && text.size() < crypto_pwhash_STRBYTES;
}

QString hashUserPassword(const QString &password)
{
    return hash(password.toCaseFolded());
}

bool verifyUserPassword(const QString &stored, const QString &typed)
{
    return verify(stored, typed.toCaseFolded());
}

} // namespace core::passwords
