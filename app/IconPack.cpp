// A build step: packs the icon's PNG renderings into the window property _NET_WM_ICON as
// the X server keeps it (for each image: width, height, then its pixels as 0xAARRGGBB,
// 32-bit words in this machine's byte order), so that the program hands it over as it is.
// Usage: IconPack OUTPUT PNG...
#include <QFile>
#include <QImage>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT PNG...\n", argv[0]);
        return 2;
    }
    std::vector<quint32> words;
    for (int i = 2; i < argc; ++i) {
        const QImage image =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        words.push_back(static_cast<quint32>(image.width()));
        words.push_back(static_cast<quint32>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            words.insert(words.end(), row, row + image.width());
        }
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    const qint64 bytes = static_cast<qint64>(words.size() * sizeof(quint32));
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(reinterpret_cast<const char*>(words.data()), bytes) != bytes) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
