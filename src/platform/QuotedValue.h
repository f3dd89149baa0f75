#pragma once

#include <QString>

// A value from a user's file or command line inside a message: in «» quotes and cut to
// kQuotedLength characters with "…", so that one damaged value of megabytes cannot make a
// message of megabytes.
namespace QuotedValue {

constexpr int kQuotedLength = 60;

// The value cut to kQuotedLength characters (a surrogate pair is never split) with "…".
QString Cut(const QString& value);
// «value», cut.
QString Quoted(const QString& value);

}  // namespace QuotedValue
