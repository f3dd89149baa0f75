#include "textform/JsonNode.h"

#include <cmath>

TJsonNode TJsonNode::Field(const char* key) const {
    std::optional<TJsonNode> field = OptionalField(key);
    if (!field) TJsonNode(QJsonValue(), Child(QLatin1String(key))).Fail(QStringLiteral("поле отсутствует"));
    return *field;
}

std::optional<TJsonNode> TJsonNode::OptionalField(const char* key) const {
    const QJsonObject object = Object();
    const auto found = object.constFind(QLatin1String(key));
    if (found == object.constEnd()) return std::nullopt;
    return TJsonNode(*found, Child(QLatin1String(key)));
}

void TJsonNode::AllowKeys(std::initializer_list<const char*> keys) const {
    const QJsonObject object = Object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool known = false;
        for (const char* key : keys) known = known || it.key() == QLatin1String(key);
        if (!known) TJsonNode(*it, Child(it.key())).Fail(QStringLiteral("неизвестное поле"));
    }
}

std::vector<TJsonNode> TJsonNode::Elements(int maxCount) const {
    if (!value_.isArray()) Fail(QStringLiteral("ожидается массив"));
    const QJsonArray array = value_.toArray();
    if (array.size() > maxCount)
        Fail(QStringLiteral("%1 элементов, не более %2").arg(array.size()).arg(maxCount));
    std::vector<TJsonNode> elements;
    elements.reserve(size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i)
        elements.emplace_back(array[i], QStringLiteral("%1[%2]").arg(path_).arg(i));
    return elements;
}

int TJsonNode::Int(int min, int max) const {
    if (!value_.isDouble()) Fail(QStringLiteral("ожидается целое число"));
    const double value = value_.toDouble();
    if (std::floor(value) != value) Fail(QStringLiteral("%1 не целое число").arg(value));
    if (value > max) Fail(QStringLiteral("%1 больше %2").arg(value, 0, 'f', 0).arg(max));
    if (value < min) Fail(QStringLiteral("%1 меньше %2").arg(value, 0, 'f', 0).arg(min));
    return static_cast<int>(value);
}

bool TJsonNode::Bool() const {
    if (!value_.isBool()) Fail(QStringLiteral("ожидается true или false"));
    return value_.toBool();
}

QString TJsonNode::String() const {
    if (!value_.isString()) Fail(QStringLiteral("ожидается строка"));
    return value_.toString();
}

void TJsonNode::Fail(const QString& reason) const {
    throw ETextForm(path_.isEmpty() ? reason : QStringLiteral("%1: %2").arg(path_, reason));
}

QJsonObject TJsonNode::Object() const {
    if (!value_.isObject()) Fail(QStringLiteral("ожидается объект"));
    return value_.toObject();
}

QString TJsonNode::Child(const QString& step) const {
    return path_.isEmpty() ? step : path_ + QLatin1Char('.') + step;
}
