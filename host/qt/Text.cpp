#include "Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodePage = "windows-1250";
}

QString ToUnicode(const AnsiString& text) {
    QStringDecoder decoder(kCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(text.Bytes().data(), text.Length());
    return decoder.decode(QByteArrayView(text.Bytes().data(), text.Length()));
}

AnsiString FromUnicode(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
    return AnsiString(bytes.toStdString());
}
