// Writers of the play tests' fake assets: PNG with stored deflate blocks, PCM WAV.
#include "tests/play/test_files.h"

#include <cstdio>

namespace {

// Builds PNG and WAV files as byte vectors in memory and writes each out in one go, so no image or
// sound library is needed. For a PNG, the rows of pixels pass through StoredZlib, which appends an
// Adler-32 sum, and PutChunk then wraps the result with its length and CRC-32. Byte order changes
// with the format: PNG numbers and the Adler sum are big-endian, stored block lengths and WAV
// fields little-endian.
uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t from) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        // The subtraction yields a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is applied only in the first case.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        // Reducing at each byte keeps both sums below 65521, so they fit the two 16-bit halves of
        // the result however long the input is.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // Bytes of the value beyond the count are dropped: 0x0102 in two bytes becomes 02 01.
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(png, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length is written.
    size_t typeStart = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, Crc32(png, typeStart));
}

// zlib stream of stored blocks: no compression, so no compressor is needed.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // Runs at least once, so that empty input still gets the final block a stream must have.
    do {
        // A stored block has a 16-bit length and holds at most 65535 bytes. The 360 by 360 field
        // has 360 * 1081 = 389160 raw bytes and takes six blocks, the last with 61485.
        size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        // Bit 0 marks the last block and the two type bits stay 0 for stored data. The length
        // begins on a byte boundary, so this small header takes a whole byte.
        out.push_back(at + length == raw.size() ? 1 : 0);
        PutLittleEndian(out, uint32_t(length), 2);
        // The format repeats the length with its bits inverted as a check.
        PutLittleEndian(out, uint32_t(~length & 0xFFFF), 2);
        out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + length));
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failing close counts as a failure because
    // buffered bytes may be lost there.
    return std::fclose(file) == 0 && written;
}

}  // namespace

TestPicture MakePicture(int width, int height, uint32_t fill) {
    return {width, height, std::vector<uint32_t>(size_t(width) * height, fill)};
}

void FillRect(TestPicture& picture, int x, int y, int width, int height, uint32_t colour) {
    // Nothing is clipped: a rectangle past the right edge would run into the next row, and one
    // past the bottom would write outside the vector.
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            picture.pixels[size_t(row) * picture.width + column] = colour;
        }
    }
}

bool WritePng(const std::string& path, const TestPicture& picture) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(picture.width));
    PutBigEndian(header, uint32_t(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<uint8_t> raw;
    for (int row = 0; row < picture.height; ++row) {
        // This byte comes before each row, so a row takes 3 * width + 1 bytes.
        raw.push_back(0);  // no filter
        for (int column = 0; column < picture.width; ++column) {
            uint32_t rgb = picture.pixels[size_t(row) * picture.width + column];
            raw.insert(raw.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        }
    }
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return WriteBytes(path, png);
}

bool WriteWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050;
    // 200 milliseconds give 4410 samples. Multiplying first keeps the precision but limits the
    // length to about 194 seconds before 32 bits overflow.
    uint32_t samples = rate * uint32_t(milliseconds) / 1000;
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus 2
    // bytes per sample, or 8856 for 4410 samples.
    PutLittleEndian(wav, 36 + samples * 2, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, rate, 4);
    // Bytes per second, followed by bytes per sample and bits per sample; they must agree with the
    // rate and with 16-bit mono.
    PutLittleEndian(wav, rate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(wav, samples * 2, 4);
    // A quiet square wave that switches between -1024 and 1024 every 20 samples, about 551 Hz.
    for (uint32_t i = 0; i < samples; ++i) PutLittleEndian(wav, (i / 20) % 2 ? 0x0400 : 0xFC00, 2);
    return WriteBytes(path, wav);
}
