/*
 * Checks the cycle diagram's painting, hit testing and file output against the shared worked
 * example. Each test paints the whole diagram into an image prefilled with magenta, so any pixel
 * left unpainted shows up as a wrong colour. Pixel colours are then compared with the state
 * colours defined below. Other checks cover painting through a clip rectangle, mapping points back
 * to rows and runs, the SVG's text and title, and choosing a file format from an extension. All
 * geometry comes from the painter's own rectangles and TimeX, so the tests do not depend on fixed
 * pixel sizes.
 */
#include "diagram/DiagramFile.h"
#include "diagram/DiagramPainter.h"
#include "model/CycleTimeline.h"
#include "model/Project.h"

#include "ProjectFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// These must match the colours the painter uses for the green, yellow and red states, because
// whole bars are compared to them exactly.
const QColor kGreen(0x1f, 0xae, 0x2e);
const QColor kYellow(0xff, 0xc8, 0x00);
const QColor kRed(0xe0, 0x20, 0x20);

QImage Picture(const TDiagramPainter& diagram) {
    QImage image(diagram.Size(), QImage::Format_ARGB32);
    // Magenta is not a colour the diagram draws, so any pixel the painter misses makes the
    // comparisons fail.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    diagram.Paint(painter);
    return image;
}

// The colours of the pixels of a rectangle.
QSet<QRgb> Colours(const QImage& image, const QRect& rect) {
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

QRect BarAt(const TDiagramPainter& diagram, int row, int second) {
    // Asks the painter where it would draw a one-second span starting at that second.
    return diagram.BarRect(row, {second, 1, 0});
}

}  // namespace

class DiagramPainterTest : public QObject {
    Q_OBJECT

    TProject project_;
    // Members are built in declaration order, so the worked example is already in project_ when
    // timeline_ reads its work list.
    WorkedExample example_ = BuildWorkedExample(project_);
    TCycleTimeline timeline_{project_.Phases().WorkList(), -1};

private slots:
    void BarsShowTheStatesInTheirColours() {
        const TDiagramPainter diagram(timeline_);
        const QImage image = Picture(diagram);
        // Fails if nothing coloured was drawn, before the checks on individual bars.
        QVERIFY(!image.allGray());
        // Row, second, the only colours of the bar's pixels.
        const struct {
            int row;
            int second;
            QSet<QRgb> colours;
        } cases[] = {
            {0, 5, {kGreen.rgb()}},    // additional green
            {0, 13, {kYellow.rgb()}},  // yellow
            {0, 20, {kRed.rgb()}},     // additional red
            {1, 16, {kGreen.rgb()}},
        };
        for (const auto& c : cases)
            QCOMPARE(Colours(image, BarAt(diagram, c.row, c.second)), c.colours);

        // Green flashing is hatched: green with light lines across.
        const QSet<QRgb> flashing = Colours(image, BarAt(diagram, 0, 11));
        QVERIFY(flashing.contains(kGreen.rgb()));
        // The hatching lines are light. Green itself has red 0x1f and blue 0x2e, so a pixel with
        // both above 0x90 can only come from a line.
        QVERIFY(std::any_of(flashing.begin(), flashing.end(),
                            [](QRgb rgb) { return qRed(rgb) > 0x90 && qBlue(rgb) > 0x90; }));
        // Red with yellow: red above yellow.
        const QRect redYellow = BarAt(diagram, 1, 15);
        // The top and bottom edges of the bar must both be solid colours for the split to be seen.
        QCOMPARE(image.pixel(redYellow.center().x(), redYellow.top()), kRed.rgb());
        QCOMPARE(image.pixel(redYellow.center().x(), redYellow.bottom()), kYellow.rgb());
    }

    void TactsAreShadedAndKindPicturesDrawn() {
        const TDiagramPainter diagram(timeline_);
        const QImage image = Picture(diagram);
        // Between the bars of a row: white in a main step, shaded in a tact.
        const int y = diagram.RowRect(0).top() + 1;
        QCOMPARE(image.pixel(diagram.TimeX(5), y), QColor(Qt::white).rgb());
        QVERIFY(image.pixel(diagram.TimeX(11), y) != QColor(Qt::white).rgb());
        // A shaded tact is light gray (gray level above 200), not white and not a strong colour.
        QVERIFY(qGray(image.pixel(diagram.TimeX(11), y)) > 200);
        // The vehicle picture has all three lamp colours.
        const QRect picture(diagram.RowRect(0).left(), diagram.RowRect(0).top() + 2, 16, 16);
        int coloured = 0;
        // A gray pixel has equal red and green, so this counts only the distinct coloured pixels.
        for (QRgb rgb : Colours(image, picture)) coloured += qRed(rgb) != qGreen(rgb);
        QVERIFY(coloured > 3);
    }

    void APartPaintsAsTheWholePictureDoes() {
        TProject project;
        BuildWorkedExample(project);
        // Extra rows make the diagram tall enough for the parts below to cut through several rows.
        for (int i = 0; i < 4; ++i) project.Directions().AddDirection(skArrow);
        const TCycleTimeline timeline(project.Phases().WorkList(), -1);
        const TDiagramPainter diagram(timeline);
        const QImage whole = Picture(diagram);
        // RowsTop and ChartLeft mark where the rows start and where the names end, and the parts
        // are placed from them.
        const int rows = diagram.RowsTop();
        const int names = diagram.ChartLeft();
        const QRect parts[] = {
            QRect(names + 37, rows + 25, 90, 50),             // bars, cut through
            QRect(names + 20, 0, 100, rows),                  // headers and axis
            QRect(0, rows + 10, names, 60),                   // names
            QRect(diagram.TimeX(29), 0, 60, whole.height()),  // the end of the cycle
        };
        for (const QRect& part : parts) {
            QImage image(diagram.Size(), QImage::Format_ARGB32);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            // The clip keeps Paint from drawing outside the part, so the comparison sees only what
            // was drawn for the part itself.
            painter.setClipRect(part);
            diagram.Paint(painter, part);
            painter.end();
            QCOMPARE(image.copy(part), whole.copy(part));
        }
    }

    void HitsFindRowsAndBars() {
        const TDiagramPainter diagram(timeline_);
        const TDiagramHit onFlashing = diagram.HitAt(BarAt(diagram, 0, 11).center());
        QCOMPARE(onFlashing.Row, 0);
        QVERIFY(onFlashing.Run.has_value());
        // The hit at second 11 returns the whole flashing run, which covers seconds 10 to 13.
        QCOMPARE(onFlashing.Run->Start, 10);
        QCOMPARE(onFlashing.Run->Length, 3);
        QCOMPARE(onFlashing.Run->State, 2);

        const TDiagramHit onName = diagram.HitAt(diagram.RowRect(1).topLeft() + QPoint(30, 5));
        QCOMPARE(onName.Row, 1);
        QVERIFY(!onName.Run.has_value());
        // Points below the last row or in the header above the rows hit no row.
        QCOMPARE(diagram.HitAt(QPoint(diagram.TimeX(5), diagram.Size().height() - 1)).Row, -1);
        QCOMPARE(diagram.HitAt(QPoint(diagram.TimeX(5), 0)).Row, -1);
        // The picture is as wide as the cycle.
        QVERIFY(diagram.Size().width() > diagram.TimeX(32));
    }

    void SvgIsWellFormedAndNamesEveryRow() {
        // These directions are added to the shared project_, and a fresh timeline is built here
        // because timeline_ was built before they existed.
        project_.Directions().AddDirection(skTramLeft);
        project_.Directions().AddDirection(skCall);
        const TCycleTimeline timeline(project_.Phases().WorkList(), -1);
        const QByteArray svg = DiagramFile::Render(TDiagramPainter(timeline, "Tmin, 32 с"),
                                                   DiagramFile::TFormat::Svg, "Диаграмма цикла");
        QXmlStreamReader reader(svg);
        QStringList texts;
        QString title;
        while (!reader.atEnd()) {
            reader.readNext();
            // Text is read with its child elements included, so a name split into several spans is
            // still read as one string.
            if (reader.isStartElement() && reader.name() == QLatin1String("text"))
                texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else if (reader.isStartElement() && reader.name() == QLatin1String("title"))
                title = reader.readElementText();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(title, QStringLiteral("Диаграмма цикла"));
        const QStringList rows{"1Т", "2Т", "3Tл", "3Тв", "3Тп", "4ТВП"};
        QCOMPARE(timeline.Rows().size(), size_t(rows.size()));
        // The generator writes a name that mixes scripts ("3Tл") as one text per script, in order.
        const QString all = texts.join(QString());
        for (const QString& row : rows) QVERIFY2(all.contains(row), qPrintable(row));
        QVERIFY(texts.contains("Ф1 10 с"));
        QVERIFY(texts.contains("30"));
    }

    void FilesByExtension() {
        using DiagramFile::TFormat;
        // The extension is matched without regard to case and only after the last dot. An unknown
        // extension, or a name with no dot at all, gives no format.
        QCOMPARE(DiagramFile::FormatOf("a.svg"), std::optional(TFormat::Svg));
        QCOMPARE(DiagramFile::FormatOf("/x/b.PNG"), std::optional(TFormat::Png));
        QCOMPARE(DiagramFile::FormatOf("c.d.pdf"), std::optional(TFormat::Pdf));
        QCOMPARE(DiagramFile::FormatOf("e.jpg"), std::optional<TFormat>());
        QCOMPARE(DiagramFile::FormatOf("svg"), std::optional<TFormat>());

        const TDiagramPainter diagram(timeline_);
        QVERIFY(DiagramFile::Render(diagram, TFormat::Pdf, "x").startsWith("%PDF"));
        QImage png;
        QVERIFY(png.loadFromData(DiagramFile::Render(diagram, TFormat::Png, "x"), "PNG"));
        QCOMPARE(png.size(), diagram.Size());
        // A PNG written to a file must keep the painted colours exactly, here at a green bar.
        QCOMPARE(png.pixel(BarAt(diagram, 0, 5).center()), kGreen.rgb());
    }
};

QTEST_MAIN(DiagramPainterTest)
#include "DiagramPainterTest.moc"
