// JSON the project cannot be built from: each is refused with its path and reason.
#include "LargeProject.h"
#include "SampleProjects.h"
#include "TextFormTestSupport.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The parent object is copied out, changed and written back with SetAt. The path needs at least
// one step, and its last step must be a key.
void Remove(QJsonObject& root, const QVariantList& path) {
    QJsonObject parent = At(root, path.mid(0, path.size() - 1)).toObject();
    parent.remove(path.last().toString());
    SetAt(root, path.mid(0, path.size() - 1), parent);
}

// The message the load ends with, or "(loaded)".
template <class TLoad>
QString ErrorOf(const TLoad& load) {
    // Only Exception is caught; any other thrown type leaves the test.
    try {
        load();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(loaded)");
}

QString LoadTextError(const QByteArray& text) {
    // LoadText takes raw bytes, so syntax errors and repeated keys reach the loader here, unlike
    // LoadError, which takes a parsed object.
    return ErrorOf([&] { TextForm::LoadText(text, SampleWorkspace()); });
}

TEST(TextFormLoad, BadJsonNamesThePathAndTheReason) {
    // Each case spoils the rich dump in one place, and the message must match exactly. Some
    // messages point away from the edited spot: times[3] set to 9 is reported at times[1], and
    // emptying phases.call1.phases is reported at settings.quickCall. A name of 42 characters
    // exceeds the limit of 41.
    const std::vector<TBadJson> cases = {
        {"wrong type", [](QJsonObject& j) { SetAt(j, {"settings", "systemId"}, "42"); },
         "settings.systemId: ожидается целое число"},
        {"value out of range",
         [](QJsonObject& j) { SetAt(j, {"directions", 3, "signals", 0, "times", 2}, 300); },
         "directions[3].signals[0].times[2]: 300 больше 255"},
        {"not a whole number", [](QJsonObject& j) { SetAt(j, {"phases", "work", 0, "tmin"}, 2.5); },
         "phases.work[0].tmin: 2.5 не целое число"},
        {"unknown row name", [](QJsonObject& j) { SetAt(j, {"phases", "work", 0, "open"}, "1Т 9Т"); },
         "phases.work[0].open: нет сигнала «9Т»"},
        {"missing field", [](QJsonObject& j) { Remove(j, {"phases", "work", 1, "tmin"}); },
         "phases.work[1].tmin: поле отсутствует"},
        {"unknown field", [](QJsonObject& j) { SetAt(j, {"settings", "sytemId"}, 1); },
         "settings.sytemId: неизвестное поле"},
        {"duplicate phase number",
         [](QJsonObject& j) { SetAt(j, {"phases", "dispatcher", 0, "number"}, 20); },
         "phases.dispatcher[0].number: номер 20 уже у другой фазы"},
        {"reserved phase number", [](QJsonObject& j) { SetAt(j, {"phases", "work", 1, "number"}, 14); },
         "phases.work[1].number: номер 14 зарезервирован"},
        {"times out of order",
         [](QJsonObject& j) { SetAt(j, {"directions", 0, "signals", 0, "times", 3}, 9); },
         "directions[0].signals[0].times[1]: 6 нарушает порядок времен (сигнал хранит 9)"},
        {"duration below Tmin",
         [](QJsonObject& j) { SetAt(j, {"phases", "work", 2, "durations", 0}, 3); },
         "phases.work[2].durations[0]: 3 меньше Tmin 12"},
        {"unknown model", [](QJsonObject& j) { SetAt(j, {"controllers", 1, "model"}, 999); },
         "controllers[1].model: Модель контроллера с кодом 999 не найдена"},
        {"lamp the signal lacks",
         [](QJsonObject& j) {
             // An output names a signal row and a lamp letter; signal 2П has no lamp «ж».
             SetAt(j, {"controllers", 0, "outputs", 15}, "2П ж");
         },
         "controllers[0].outputs[15]: у сигнала 2П нет лампы «ж»"},
        {"quick call without call phases",
         [](QJsonObject& j) { SetAt(j, {"phases", "call1", "phases"}, QJsonArray()); },
         "settings.quickCall: быстрый вызов без фаз ТВП1"},
        {"newer format", [](QJsonObject& j) { SetAt(j, {"format", "version"}, 2); },
         "format.version: 2 больше 1"},
        {"unknown cycle", [](QJsonObject& j) { SetAt(j, {"dayPlans", 0, "entries", 0, "cycle"}, "Утро"); },
         "dayPlans[0].entries[0].cycle: ожидается номер цикла, «ЖМ» или «ОС»"},
        {"weekday out of order",
         [](QJsonObject& j) { SetAt(j, {"weekPlans", 0, "entries", 1, "day"}, "Пн"); },
         "weekPlans[0].entries[1].day: не позже предыдущей записи"},
        {"name too long",
         [](QJsonObject& j) { SetAt(j, {"cycles", 0, "name"}, QString(42, QChar(u'ц'))); },
         "cycles[0].name: длиннее 41 символа"},
    };
    for (const TBadJson& bad : cases) {
        // SCOPED_TRACE tags any failure with the case name, and EXPECT_EQ lets the remaining cases
        // still run.
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(LoadError(EditedDump(bad.edit)), QString::fromUtf8(bad.message));
    }
}

TEST(TextFormLoad, TheUneditedDumpLoads) {
    // Shows that each refusal above comes from its edit alone, not from the dump itself.
    EXPECT_EQ(LoadError(EditedDump([](QJsonObject&) {})), "(loaded)");
}

TEST(TextFormLoad, The256thConflictIsRefused) {
    auto project = SampleWorkspace().CreateProject();
    BuildLargeProject(*project);
    QJsonObject dump = TextForm::Dump(*project);
    QStringList rows;
    for (const QJsonValue& direction : dump["directions"].toArray())
        for (const QJsonValue& signal : direction["signals"].toArray()) rows << signal["row"].toString();
    QJsonArray conflicts;
    // Pairs are taken in order (0,1), (0,2), … until 256 exist. The outer loop has no bound of its
    // own, so it depends on the large project having enough rows.
    for (int a = 0; conflicts.size() < 256; ++a)
        for (int b = a + 1; b < rows.size() && conflicts.size() < 256; ++b)
            conflicts.append(QJsonArray{rows[a], rows[b]});
    // Replaces whatever conflicts the large project already had.
    dump["conflicts"] = conflicts;
    // The 256th conflict sits at index 255 and is refused; with one fewer, the same dump loads.
    EXPECT_EQ(LoadError(dump), "conflicts[255]: Слишком много конфликтов: не более 255");
    conflicts.removeLast();
    dump["conflicts"] = conflicts;
    EXPECT_EQ(LoadError(dump), "(loaded)");
}

TEST(TextFormLoad, The33rdPhaseIsRefused) {
    auto project = SampleWorkspace().CreateProject();
    BuildLargeProject(*project);
    QJsonObject dump = TextForm::Dump(*project);
    // The large project already has 32 work phases, so one dispatcher phase makes 33.
    ASSERT_EQ(At(dump, {"phases", "work"}).toArray().size(), 32);
    SetAt(dump, {"phases", "dispatcher", 0}, QJsonObject{{"number", 0}, {"tmin", 5}, {"open", ""}});
    EXPECT_EQ(LoadError(dump), "phases.dispatcher[0]: не более 32 фаз");
}

// Qt's reader would keep the last of the two; the loader names the place instead.
TEST(TextFormLoad, AKeyGivenTwiceIsRefusedWithItsPath) {
    // Builds k0 to k39 and then k5 again, so the repeat comes far from the first use of the key.
    QByteArray manyKeys = "{\"list\": [{";
    for (int k = 0; k < 40; ++k) manyKeys += "\"k" + QByteArray::number(k) + "\": 1, ";
    manyKeys += "\"k5\": 2}]}";
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"settings": {"name": "x", "name": "y"}})", "settings.name"},
        {R"({"directions": [{"type": 1}, {"signals": [{"row": 1, "x": [], "row": 2}]}]})",
         "directions[1].signals[0].row"},
        {R"({"a": 1, "\u0061": 2})", "a"},
        {R"({"a\"b": 1, "a\"b": 2})", "a\"b"},
        {R"({"m": [[1, "x,y"], [{"p": {"q": 1}, "p": 2}]]})", "m[1][0].p"},
        {manyKeys.constData(), "list[0].k5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadTextError(c.text), QString::fromUtf8(c.path) + ": поле задано дважды");
    }
    // Equal keys in different objects are no repetition: the loader's own complaint follows.
    EXPECT_FALSE(LoadTextError(R"({"a": {"b": 1}, "c": {"b": 1, "d": "\"b\": 1"}})")
                     .contains(QStringLiteral("дважды")));
}

TEST(TextFormLoad, TheParsersReasonIsGivenInRussian) {
    // For the single character "x", the error is at position 1.
    EXPECT_EQ(LoadTextError("x"), "JSON не читается (позиция 1): недопустимое значение");
    for (const char* text : {"{\"format\": ", "{\"a\" 1}", "[1 2]", "{\"a\": \"\xff\"}",
                             "{\"a\": 1} x", "{\"a\": -}", "\"abc"}) {
        SCOPED_TRACE(text);
        const QString message = LoadTextError(text);
        EXPECT_TRUE(message.startsWith("JSON не читается (позиция ")) << message.toStdString();
        // No Latin word but the names of formats: the reason is Qt's no longer.
        static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
        // "JSON" and "UTF-8" are removed first; any other run of two or more Latin letters means
        // Qt's English reason leaked through.
        EXPECT_FALSE(latinWord.match(QString(message).remove("JSON").remove("UTF-8")).hasMatch())
            << message.toStdString();
    }
}

TEST(TextFormLoad, TextThatIsNoJsonObject) {
    // Both text that ends early and a top-level array are refused with an Exception.
    for (const char* text : {"{\"format\": ", "[1, 2]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TextForm::LoadText(QByteArray(text), SampleWorkspace()), Exception);
    }
}

}  // namespace
