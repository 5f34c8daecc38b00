// Renders the application's SVG icon into a PNG of one size, through Qt's own
// SVG image plugin, so the installed theme icons need no other drawing tool.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Usage: tersa-render-icon SVG SIZE PNG\n");
        return 2;
    }
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 1024) {
        std::fprintf(stderr, "tersa-render-icon: bad size '%s'\n", argv[2]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "tersa-render-icon: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "tersa-render-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
