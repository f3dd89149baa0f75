// Draws the program's icon from its SVG at the sizes of the desktop's icon theme, once, when
// the program is built: menus, file managers and software centres that show only bitmaps take
// these, and each size is drawn from the drawing, not scaled from another bitmap.
// zmr_draw_app_icon ICON.svg OUTPUT_FOLDER SIZE...   (writes OUTPUT_FOLDER/NxN/apps/zmr3.png)

#include "platform/Exception.h"
#include "platform/FileWriter.h"
#include "pngfile/PngFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: zmr_draw_app_icon ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "zmr_draw_app_icon: %s is no SVG drawing\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    try {
        for (int i = 3; i < argc; ++i) {
            bool valid = false;
            const int side = QByteArray(argv[i]).toInt(&valid);
            if (!valid || side <= 0) {
                std::fprintf(stderr, "zmr_draw_app_icon: %s is no size\n", argv[i]);
                return 2;
            }
            QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            renderer.render(&painter, QRectF(0, 0, side, side));
            painter.end();
            const QString folder = QStringLiteral("%1x%1/apps").arg(side);
            if (!output.mkpath(folder)) {
                std::fprintf(stderr, "zmr_draw_app_icon: cannot make %s\n",
                             qPrintable(output.filePath(folder)));
                return 1;
            }
            FileWriter::WriteFile(output.filePath(folder + QStringLiteral("/zmr3.png")),
                                  PngFile::Encode(picture));
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "zmr_draw_app_icon: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
