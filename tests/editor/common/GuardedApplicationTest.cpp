#include "FakeDialogs.h"
#include "editor/common/GuardedApplication.h"
#include "platform/Exception.h"

#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define ZMR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZMR_LEAK_CHECKED 1
#endif
#endif
#ifdef ZMR_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's event delivery is built without unwinding cleanups: an exception thrown through it to the
// application's net leaves Qt's copy of the event behind. That is the net's known price for a
// handler that failed; the leak checker is told not to count what is allocated meanwhile.
class TQtUnwindLeaks {
public:
#ifdef ZMR_LEAK_CHECKED
    TQtUnwindLeaks() { __lsan_disable(); }
    ~TQtUnwindLeaks() { __lsan_enable(); }
#endif
};

// A window whose handlers throw, as a faulty one would.
class TThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { throw Exception(QStringLiteral("Сбой нажатия")); }
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("bad key"); }
};

}  // namespace

class GuardedApplicationTest : public QObject {
    Q_OBJECT

public:
    explicit GuardedApplicationTest(TFakeDialogs& dialogs) : dialogs_(dialogs) {}

private slots:
    void init() { dialogs_.errors.clear(); }

    // Whatever a handler throws is shown once, and the program goes on handling events.
    void anExceptionFromAnyHandlerIsShownAndGoesNoFurther() {
        TThrowingWidget widget;
        widget.show();
        [[maybe_unused]] const TQtUnwindLeaks unwinding;
        QTest::mouseClick(&widget, Qt::LeftButton);
        QTest::keyClick(&widget, Qt::Key_A);
        bool timerRan = false;
        QTimer::singleShot(0, [&] {
            timerRan = true;
            throw Exception(QStringLiteral("Сбой таймера"));
        });
        QTRY_VERIFY(timerRan);

        QCOMPARE(dialogs_.errors.size(), 3);
        QCOMPARE(dialogs_.errors.at(0).text, QStringLiteral("Сбой нажатия"));
        QCOMPARE(dialogs_.errors.at(0).caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs_.errors.at(1).text, QStringLiteral("Внутренняя ошибка программы: bad key"));
        QCOMPARE(dialogs_.errors.at(2).text, QStringLiteral("Сбой таймера"));
    }

private:
    TFakeDialogs& dialogs_;
};

int main(int argc, char* argv[]) {
    TGuardedApplication app(argc, argv);
    TFakeDialogs dialogs;
    app.SetDialogs(&dialogs);
    GuardedApplicationTest test(dialogs);
    return QTest::qExec(&test, argc, argv);
}

#include "GuardedApplicationTest.moc"
