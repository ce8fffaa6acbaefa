#include "png_encoder.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>
#include <zlib.h>

namespace png_encoder {
namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr int bytesPerPixel = 4;
// Each byte is stored as its difference to the same channel of the pixel on its left. Inside
// shapes and on the empty page that leaves runs of zeros, which run-length packing finds at
// twice the speed of the fastest level's search for repeats, in a file 3 % larger.
constexpr uchar subFilter = 1;
constexpr int packingLevel = 1;
constexpr int packingStrategy = Z_RLE;
// Long IDAT chunks are legal, but readers handle modest ones best.
constexpr qsizetype chunkBytes = 1 << 20;

void appendBigEndian(QByteArray& bytes, quint32 value) {
    const quint32 stored = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

void appendChunk(QByteArray& file, const char* type, const char* data, qsizetype size) {
    appendBigEndian(file, static_cast<quint32>(size));
    const qsizetype start = file.size();
    file.append(type, 4);
    file.append(data, size);
    const auto* typed = reinterpret_cast<const Bytef*>(file.constData() + start);
    appendBigEndian(file, static_cast<quint32>(crc32(0, typed, static_cast<uInt>(4 + size))));
}

void filterRow(const uchar* pixels, qsizetype length, uchar* filtered) {
    const qsizetype first = std::min<qsizetype>(bytesPerPixel, length);
    std::copy_n(pixels, first, filtered);
    for (qsizetype i = first; i < length; ++i)
        filtered[i] = static_cast<uchar>(pixels[i] - pixels[i - bytesPerPixel]);
}

// One part of the rows as raw deflate data; every part but the last ends on a byte boundary
// without closing the stream, so the parts join into one.
struct PackedRows {
    QByteArray data;
    uLong checksum = adler32(0, nullptr, 0);
    uLong length = 0;
};

PackedRows packRows(const QImage& rows, int first, int end, bool last) {
    z_stream stream{};
    if (deflateInit2(&stream, packingLevel, Z_DEFLATED, -MAX_WBITS, 8, packingStrategy) != Z_OK)
        throw std::runtime_error("Cannot start packing the picture");
    PackedRows packed;
    const qsizetype rowBytes = qsizetype(rows.width()) * bytesPerPixel;
    std::vector<Bytef> row(rowBytes + 1);
    row[0] = subFilter;
    // Room for the worst case of the whole part, and a closing flush, so that the stream writes
    // in place; pages it never writes are never touched.
    const uLong room = deflateBound(&stream, uLong(end - first) * uLong(row.size())) + 64;
    if (room > std::numeric_limits<uInt>::max()) {
        deflateEnd(&stream);
        throw std::runtime_error("The picture is too large to pack");
    }
    packed.data.resize(qsizetype(room));
    stream.next_out = reinterpret_cast<Bytef*>(packed.data.data());
    stream.avail_out = static_cast<uInt>(room);
    for (int y = first; y < end; ++y) {
        filterRow(rows.constScanLine(y), rowBytes, row.data() + 1);
        packed.checksum = adler32(packed.checksum, row.data(), static_cast<uInt>(row.size()));
        packed.length += static_cast<uLong>(row.size());
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        if (deflate(&stream, flush) == Z_STREAM_ERROR || stream.avail_in != 0) {
            deflateEnd(&stream);
            throw std::runtime_error("Cannot pack the picture");
        }
    }
    packed.data.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

std::vector<PackedRows> packInParts(const QImage& rows) {
    const int parts = std::clamp(QThread::idealThreadCount(), 1, rows.height());
    std::vector<PackedRows> packed(parts);
    std::exception_ptr failure;
    std::mutex failureLock;
    auto pack = [&](int part) {
        try {
            const int first = int(qint64(rows.height()) * part / parts);
            const int end = int(qint64(rows.height()) * (part + 1) / parts);
            packed[part] = packRows(rows, first, end, part + 1 == parts);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int part = 1; part < parts; ++part)
            helpers.emplace_back(pack, part);
        pack(0);
    }
    if (failure)
        std::rethrow_exception(failure);
    return packed;
}

QByteArray zlibStream(const std::vector<PackedRows>& parts) {
    QByteArray stream("\x78\x01", 2);
    uLong checksum = adler32(0, nullptr, 0);
    for (const PackedRows& part : parts) {
        stream.append(part.data);
        checksum = adler32_combine(checksum, part.checksum, static_cast<z_off_t>(part.length));
    }
    appendBigEndian(stream, static_cast<quint32>(checksum));
    return stream;
}

QByteArray header(const QImage& image) {
    QByteArray fields;
    appendBigEndian(fields, static_cast<quint32>(image.width()));
    appendBigEndian(fields, static_cast<quint32>(image.height()));
    constexpr char bitDepth = 8;
    constexpr char rgba = 6;
    fields.append(bitDepth).append(rgba).append('\0').append('\0').append('\0');
    return fields;
}

} // namespace

QByteArray encode(const QImage& image) {
    if (image.isNull())
        throw std::runtime_error("Cannot encode an empty picture");
    const QImage rows = image.convertToFormat(QImage::Format_RGBA8888);
    if (rows.isNull())
        throw std::runtime_error("Not enough memory to encode the picture");
    const QByteArray stream = zlibStream(packInParts(rows));

    QByteArray file(signature, sizeof signature - 1);
    const QByteArray fields = header(rows);
    appendChunk(file, "IHDR", fields.constData(), fields.size());
    for (qsizetype at = 0; at < stream.size(); at += chunkBytes)
        appendChunk(file, "IDAT", stream.constData() + at,
                    std::min(chunkBytes, stream.size() - at));
    appendChunk(file, "IEND", nullptr, 0);
    return file;
}

} // namespace png_encoder
