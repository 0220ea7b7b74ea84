/*
 * Portable half of the test support: whole files written and read as raw bytes, text turned into
 * the stored forms the tests need, and the environment a tested program is started with. A file
 * that cannot be opened reads as an empty string, the same as an empty file.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "support/system.h"

namespace calsum::test {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Every LF gets a CR, even one that has a CR already, so the input should hold bare line
        // feeds.
        if (c == '\n')
            out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

std::string gzipped(const std::string& bytes) {
    z_stream stream{};
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    // Window bits 16 + 15: a gzip member, as gzip writes one.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        ADD_FAILURE() << "deflateInit2";
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // All input and output space is given at once, so one call must finish the stream; any result
    // but Z_STREAM_END means that it did not.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        ADD_FAILURE() << "deflate";
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string inDirectory(std::string text, const std::string& directory) {
    // Only the first placeholder is replaced, and a text without one comes back unchanged.
    if (const std::size_t at = text.find("<dir>"); at != std::string::npos)
        text.replace(at, 5, directory);
    return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::unique_ptr<Store> makeStore() {
    auto store = std::make_unique<Store>();
    Console console = memoryConsole();
    allocateTables(*store, console);
    return store;
}

std::vector<std::string> childEnvironment(const std::vector<std::string>& inherited,
                                          const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> env;
    for (const std::string& entry : inherited) {
        // Searching from index 1 keeps a leading = in the name: =C:=C:\x splits into =C: and C:\x.
        std::size_t eq = entry.find('=', 1);  // Windows keeps "=C:=..." entries of its own
        if (eq != std::string::npos)
            env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    // Set after the inherited entries, which they replace, and before changes, which can therefore
    // override them or bring NO_COLOR back.
    env["SOURCE_DATE_EPOCH"] = kPinnedEpoch;
    env["TZ"] = "UTC";
    env.erase("NO_COLOR");
    for (const auto& [key, value] : changes) {
        if (value.empty())
            env.erase(key);
        else
            env[key] = value;
    }
    std::vector<std::string> entries;
    for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
    return entries;
}

}  // namespace calsum::test
