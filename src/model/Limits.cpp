/*
 * Throws ELimitExceeded once count has reached the limit.
 */
#include "model/Limits.h"

void CheckLimit(int count, int limit, const QString& what) {
    if (count >= limit)
        throw ELimitExceeded(QStringLiteral("Слишком много %1: не более %2").arg(what).arg(limit));
}
