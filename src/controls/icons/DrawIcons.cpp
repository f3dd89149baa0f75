// Draws every picture of the image lists from its SVG, once, when the program is built: the
// program then copies pixels instead of parsing and drawing an SVG per picture at start.
// zmr_draw_icons OUTPUT_FILE   (the layout is in controls/ImageListTable.h)

#include "controls/ImageListTable.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

QImage Transparent(int side) {
    QImage picture(side, side, DrawnPictures::kFormat);
    picture.fill(Qt::transparent);
    return picture;
}

// The SVG filling a transparent picture of the list's size.
QImage Draw(const QString& svg, int side) {
    QImage picture = Transparent(side);
    QSvgRenderer renderer(svg);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return picture;
}

QByteArray DrawList(const TImageListInfo& list) {
    QByteArray present(list.count, '\0');
    QByteArray pixels;
    for (int index = 0; index < list.count; ++index) {
        const QString svg = QStringLiteral(":/icons/%1/%2.svg").arg(list.name).arg(index);
        present[index] = QFile::exists(svg) ? 1 : 0;
        const QImage picture = present[index] ? Draw(svg, list.side) : Transparent(list.side);
        pixels.append(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    }
    return present + pixels;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zmr_draw_icons OUTPUT_FILE\n");
        return 2;
    }
    QByteArray all;
    qsizetype expected = 0;
    for (const TImageListInfo& list : kImageLists) {
        all += DrawList(list);
        expected += DrawnPictures::ListBytes(list);
    }
    // The program finds each list's part by this layout: a mismatch fails the build.
    if (all.size() != expected) {
        std::fprintf(stderr, "zmr_draw_icons: %lld bytes drawn, the layout says %lld\n",
                     static_cast<long long>(all.size()), static_cast<long long>(expected));
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(all) != all.size()) {
        std::fprintf(stderr, "zmr_draw_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
