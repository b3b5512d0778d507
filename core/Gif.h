#pragma once

// Writes a picture to a GIF file: one image, a 256-entry global colour table
// and 9-bit LZW codes. Pictures that are not 8-bit indexed are mapped onto a
// fixed 5 x 5 x 5 colour cube; 8-bit indexed pictures keep their own table.

#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace core {

class GIF : public QObject
{
    Q_OBJECT

public:
    explicit GIF(QObject *parent = nullptr);

    // Writes `picture` to `path`, replacing the file. `gif89a` asks for the
    // 89a form with a transparent colour, given as red + 256 * green +
    // 65536 * blue. The colour is transparent only when a table entry equals
    // it; when none does, the image is written without transparency.
    // Returns false, writing nothing, while another call is still running;
    // also false when the picture cannot be written (see errorString()).
    bool SaveGIF(const QImage &picture, const QString &path, bool gif89a = false,
                 quint32 transparentColor = 0);

    bool isBusy() const { return m_busy; }
    // Why the last call returned false; empty after a successful call.
    QString errorString() const { return m_error; }

    // The fixed colour cube used for pictures that are not 8-bit indexed:
    // entry 25 * b + 5 * g + r for the levels 0, 64, 128, 192, 255 (numbered
    // 0 to 4), entries 125 to 255 black.
    static const std::array<QRgb, 256> &colourCube();
    // The cube entry nearest to a colour.
    static int cubeIndex(QRgb colour);

Q_SIGNALS:
    // The percentage of rows written, after every tenth row.
    void Progress(int percent);

private:
    bool m_busy = false;
    QString m_error;
};

} // namespace core
