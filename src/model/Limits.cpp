#include "model/Limits.h"

#include "platform/Exception.h"

void CheckCapacity(int count, const QString& what, int limit) {
    if (count >= limit)
        throw Exception(QStringLiteral("Превышено допустимое количество %1: не более %2")
                            .arg(what)
                            .arg(limit));
}
