#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every error the program raises: an exception that carries the text shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};
