#include "core/LikeSearch.h"

namespace core {

QString likeContains(const QString &column)
{
    return column + QStringLiteral(" like ? escape '\\'");
}

QString containsPattern(const QString &typed)
{
    QString pattern = QStringLiteral("%");
    pattern.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

} // namespace core
