#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The HTML template of the passport and its stylesheet. The program folder's "passport"
// folder holds the ones in use (passport.html, passport.css), which a user may edit; the
// built-in ones stand in for them when they are missing or broken.
struct TPassportTemplate {
    QString Html;
    QByteArray Stylesheet;
    // Why the folder's template or stylesheet was not used; empty when both were.
    QString Problem;
};

namespace PassportTemplate {

// The name of the template folder in the program folder.
QString FolderName();

TPassportTemplate BuiltIn();

// The folder's template, or the built-in one with the reason in Problem.
TPassportTemplate Load(const QString& folder);

// The placeholders a template may hold ("object", "plan", …).
const QStringList& Placeholders();

// What is wrong with a template's text: a "{{" without its "}}", an unknown placeholder, or
// no placeholder at all. Empty when nothing is.
QString Problem(const QString& html);

// The template with each placeholder replaced by value(name).
QString Fill(const QString& html, const std::function<QString(const QString&)>& value);

}  // namespace PassportTemplate
