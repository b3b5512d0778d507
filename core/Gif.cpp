#include "core/Gif.h"

#include "core/Conventions.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <vector>

namespace core {

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstEntry = 258;
constexpr int kMaxEntries = 253; // codes 258 to 510: the code width stays 9 bits
constexpr int kCodeBits = 9;
constexpr int kMaxSide = 65535;  // the 16-bit fields of the screen and image descriptors

// Packs 9-bit codes, least significant bit first, into 255-byte data sub-blocks.
class CodeWriter
{
public:
    explicit CodeWriter(QIODevice &out) : m_out(out) {}

    void put(int code)
    {
        for (int bit = 0; bit < kCodeBits; ++bit) {
            if (m_bitPosition == 8) {
                startByte();
                m_bitPosition = 0;
            }
            if (code & (1 << bit))
                m_block[m_count - 1] = char(uchar(m_block[m_count - 1]) | (1u << m_bitPosition));
            ++m_bitPosition;
        }
    }

    // The last, partly filled sub-block.
    void finish()
    {
        if (m_count > 0)
            writeBlock();
    }

private:
    void startByte()
    {
        if (m_count == 255)
            writeBlock();
        m_block[m_count++] = 0;
    }

    void writeBlock()
    {
        const char size = char(m_count);
        m_out.write(&size, 1);
        m_out.write(m_block, m_count);
        m_count = 0;
    }

    QIODevice &m_out;
    char m_block[255] = {};
    int m_count = 0;
    int m_bitPosition = 8; // 8: the next bit starts a new byte
};

// The string table: a sequence is known by the code of its prefix and its
// last pixel. Entries carry the generation of the table they belong to, so
// emptying the table at every row start costs nothing.
class StringTable
{
public:
    StringTable() : m_codes(size_t(kFirstEntry + kMaxEntries) * 256, 0), m_generations(m_codes.size(), 0) {}

    void clear()
    {
        ++m_generation;
        m_entries = 0;
    }
    int entries() const { return m_entries; }
    int find(int prefix, int pixel) const
    {
        const size_t key = size_t(prefix) * 256 + size_t(pixel);
        return m_generations[key] == m_generation ? m_codes[key] : -1;
    }
    void add(int prefix, int pixel)
    {
        const size_t key = size_t(prefix) * 256 + size_t(pixel);
        m_codes[key] = kFirstEntry + m_entries++;
        m_generations[key] = m_generation;
    }

private:
    std::vector<int> m_codes;
    std::vector<quint32> m_generations;
    quint32 m_generation = 1;
    int m_entries = 0;
};

void putWord(QIODevice &out, int value)
{
    const char bytes[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    out.write(bytes, 2);
}

void putByte(QIODevice &out, int value)
{
    const char byte = char(value);
    out.write(&byte, 1);
}

// Clears the busy mark however SaveGIF ends.
struct BusyMark
{
    explicit BusyMark(bool &busy) : m_busy(busy) { m_busy = true; }
    ~BusyMark() { m_busy = false; }
    bool &m_busy;
};

} // namespace

GIF::GIF(QObject *parent)
    : QObject(parent)
{
}

const std::array<QRgb, 256> &GIF::colourCube()
{
    static const std::array<QRgb, 256> cube = [] {
        static constexpr int levels[5] = {0, 64, 128, 192, 255};
        std::array<QRgb, 256> table{};
        table.fill(qRgb(0, 0, 0));
        for (int b = 0; b < 5; ++b)
            for (int g = 0; g < 5; ++g)
                for (int r = 0; r < 5; ++r)
                    table[size_t(25 * b + 5 * g + r)] = qRgb(levels[r], levels[g], levels[b]);
        return table;
    }();
    return cube;
}

int GIF::cubeIndex(QRgb colour)
{
    // The cube is the same along each axis, so the nearest entry is the
    // nearest level of each component; a tie goes to the lower level.
    const auto level = [](int value) {
        static constexpr int levels[5] = {0, 64, 128, 192, 255};
        int index = 0;
        while (index < 4 && 2 * value > levels[index] + levels[index + 1])
            ++index;
        return index;
    };
    return 25 * level(qBlue(colour)) + 5 * level(qGreen(colour)) + level(qRed(colour));
}

bool GIF::SaveGIF(const QImage &picture, const QString &path, bool gif89a, quint32 transparentColor)
{
    if (m_busy)
        return false;
    const BusyMark busy(m_busy);
    m_error.clear();

    const int width = picture.width();
    const int height = picture.height();
    if (picture.isNull() || width <= 0 || height <= 0) {
        m_error = tr("The picture is empty.");
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        m_error = tr("The picture is larger than %1 pixels on a side.").arg(kMaxSide);
        return false;
    }

    // Colour capture: rows of 8-bit indices, top row first, with their table.
    std::array<QRgb, 256> table{};
    std::vector<uchar> pixels(size_t(width) * size_t(height));
    if (picture.format() == QImage::Format_Indexed8) {
        table.fill(qRgb(0, 0, 0));
        const QList<QRgb> own = picture.colorTable();
        for (int i = 0; i < own.size() && i < 256; ++i)
            table[size_t(i)] = own[i];
        for (int y = 0; y < height; ++y) {
            const uchar *line = picture.constScanLine(y);
            std::copy(line, line + width, pixels.begin() + ptrdiff_t(y) * width);
        }
    } else {
        table = colourCube();
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            uchar *row = pixels.data() + ptrdiff_t(y) * width;
            for (int x = 0; x < width; ++x)
                row[x] = uchar(cubeIndex(line[x]));
        }
    }

    // The first table entry equal to the transparent colour. When none is,
    // nothing is made transparent.
    int transparentIndex = -1;
    const QRgb wanted = qRgb(int(transparentColor & 0xFF), int((transparentColor >> 8) & 0xFF),
                             int((transparentColor >> 16) & 0xFF));
    for (int i = 0; i < 256 && transparentIndex < 0; ++i) {
        if ((table[size_t(i)] & 0xFFFFFF) == (wanted & 0xFFFFFF))
            transparentIndex = i;
    }

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Owner-only, like every file the program writes.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = file.errorString();
        return false;
    }

    file.write(gif89a ? "GIF89a" : "GIF87a", 6);
    // Logical screen descriptor: global table of 256 entries, 8 bits of resolution.
    putWord(file, width);
    putWord(file, height);
    putByte(file, 0xF7);
    putByte(file, 0);
    putByte(file, 0);
    for (const QRgb colour : table) {
        putByte(file, qRed(colour));
        putByte(file, qGreen(colour));
        putByte(file, qBlue(colour));
    }
    if (gif89a) {
        // Graphic control extension: restore to background, transparency when found.
        putByte(file, 0x21);
        putByte(file, 0xF9);
        putByte(file, 4);
        putByte(file, transparentIndex >= 0 ? 0x09 : 0x08);
        putWord(file, 0);
        putByte(file, transparentIndex >= 0 ? transparentIndex : 0);
        putByte(file, 0);
    }
    // Image descriptor: the whole screen, no local table, not interlaced.
    putByte(file, 0x2C);
    putWord(file, 0);
    putWord(file, 0);
    putWord(file, width);
    putWord(file, height);
    putByte(file, 0x07);
    putByte(file, 8); // LZW minimum code size

    CodeWriter codes(file);
    StringTable strings;
    for (int y = 0; y < height; ++y) {
        // Each row is a run of its own, starting with an empty table.
        const uchar *row = pixels.data() + ptrdiff_t(y) * width;
        strings.clear();
        codes.put(kClearCode);
        int current = row[0];
        for (int x = 1; x < width; ++x) {
            const int pixel = row[x];
            const int known = strings.find(current, pixel);
            if (known >= 0) {
                current = known;
                continue;
            }
            codes.put(current);
            if (strings.entries() == kMaxEntries) {
                codes.put(kClearCode);
                strings.clear();
            } else {
                strings.add(current, pixel);
            }
            current = pixel;
        }
        codes.put(current);

        const int rowNumber = y + 1;
        if (rowNumber % 10 == 0) {
            Q_EMIT Progress(toWholeNumber(rowNumber * 100.0 / height));
            QCoreApplication::processEvents();
        }
    }
    codes.put(kEndCode);
    codes.finish();
    putByte(file, 0);
    putByte(file, 0x3B);

    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

} // namespace core
