#pragma once

#include <QString>

class QWidget;

// Which guide topic answers a help context number, and which number a control carries.
namespace HelpTopics {

// The guide's table of contents: the topic Ctrl+H opens and the one a number without a topic
// falls back to.
extern const QString kContentsTopic;

// The topic file (relative to the guide folder) of a context number; empty when there is none.
QString TopicOf(int context);
// The number of the widget, else of the nearest parent that has one; 0 when none has.
int ContextOf(const QWidget* widget);
// The topic F1 on the widget opens: that of its number, else the contents.
QString TopicOfWidget(const QWidget* widget);
// Gives the named controls of a window (the window itself included) the numbers the pages
// do not set themselves.
void AssignContexts(QWidget* window);

}  // namespace HelpTopics
