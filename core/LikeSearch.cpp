#include "core/LikeSearch.h"

namespace core {

QString likeContains(const QString &column)
{
    return column + QStringLiteral(" like ? escape '\\'");
}

namespace {

QString escaped(const QString &typed)
{
    QString text;
    text.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == u'\\')
            text += u'\\';
        text += c;
    }
    return text;
}

} // namespace

QString containsPattern(const QString &typed)
{
    return u'%' + escaped(typed) + u'%';
}

QString startsWithPattern(const QString &typed)
{
    return escaped(typed) + u'%';
}

} // namespace core
