// orvrc: the resource compiler.
//
//   orvrc [-I dir]... [-D name[=value]]... [--symbol name] [--header file.h] [--depfile file.d]
//         [--blob file.bin] -o output.cpp script.rc
//
// Writes a C++ source that holds the compiled blob and defines
// std::span<const std::uint8_t> orv::resources::<symbol>(). Errors go to stderr as
// "file:line: error: message" and the exit status is 1.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "compiler.h"

namespace {

// Prints the accepted command line and returns 2, a status kept apart from the 1 that compile and
// write failures return; main returns it at once for any unknown, repeated or incomplete argument.
int usage() {
    std::cerr << "usage: orvrc [-I dir]... [-D name[=value]]... [--symbol name] [--header file.h]\n"
                 "             [--depfile file.d] [--blob file.bin] -o output.cpp script.rc\n";
    return 2;
}

// Writes beside the target and renames, so that an interrupted build never leaves a half file
// that looks newer than the script.
bool write_file(const std::filesystem::path& path, const void* data, std::size_t size) {
    // The temporary is the target's name plus ".tmp" (out.cpp becomes out.cpp.tmp), so it lies in
    // the target's directory and the rename below only swaps names.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // A failed open or write leaves the stream failed, so flush reports it here and the target
        // is not touched.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    // The error_code form of rename does not throw; a failure becomes a false result.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

bool write_text(const std::filesystem::path& path, const std::string& text) {
    return write_file(path, text.data(), text.size());
}

// Turns the script's stem into an identifier: "main-menu.rc" gives "main_menu", and "1st.rc" gives
// "res_1st" because an identifier cannot start with a digit.
std::string default_symbol(const std::filesystem::path& script) {
    std::string s = script.stem().string();
    for (auto& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) s = "res_" + s;
    return s;
}

} // namespace

int main(int argc, char** argv) {
    orv::rc::CompileOptions options;
    std::filesystem::path output, header, dep, blob_file;
    std::string symbol;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as this flag's value. At the end of argv it returns false, so
        // the flag falls through every branch and ends at usage().
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        // Both "-I dir" and "-Idir" are accepted. For the attached "-Dname" form, the comma
        // expression copies the text into v only when the prefix test has passed.
        if (a == "-I" && value(v))
            options.include_dirs.emplace_back(v);
        else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            options.include_dirs.emplace_back(a.substr(2));
        else if ((a == "-D" && value(v)) ||
                 (a.rfind("-D", 0) == 0 && a.size() > 2 && (v = a.substr(2), true))) {
            // "-D NAME=2" gives the name NAME and the value "2". "-D NAME" has no '=', so the
            // whole text is the name and the value is empty, which Preprocessor::define turns into
            // "1".
            auto eq = v.find('=');
            options.defines.emplace_back(v.substr(0, eq), eq == std::string::npos ? "" : v.substr(eq + 1));
        } else if (a == "-o" && value(v))
            output = v;
        else if (a == "--symbol" && value(v))
            symbol = v;
        else if (a == "--header" && value(v))
            header = v;
        else if (a == "--depfile" && value(v))
            dep = v;
        else if (a == "--blob" && value(v))
            blob_file = v;
        else if (!a.empty() && a[0] != '-' && options.script.empty())
            options.script = a;
        else
            return usage();
    }
    // A script is required, and at least one of -o or --blob; a header or depfile alone is not
    // enough.
    if (options.script.empty() || (output.empty() && blob_file.empty())) return usage();
    if (symbol.empty()) symbol = default_symbol(options.script);

    orv::rc::CompileResult result;
    try {
        // Script errors arrive as CompileError, whose message is printed unchanged.
        result = orv::rc::compile(options);
    } catch (const orv::rc::CompileError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    // An empty string from verify_blob means the blob passed its checks.
    std::string problem = orv::rc::verify_blob(result.blob);
    if (!problem.empty()) {
        std::cerr << options.script.string() << ": internal error: " << problem << '\n';
        return 1;
    }
    // Each write is chained with &&, so after the first failure the remaining files are not
    // written.
    bool ok = true;
    if (!output.empty())
        ok = ok &&
             write_text(output, orv::rc::cpp_source(result.blob, symbol, options.script.filename().string()));
    if (!header.empty()) ok = ok && write_text(header, orv::rc::cpp_header(symbol));
    if (!blob_file.empty()) ok = ok && write_file(blob_file, result.blob.data(), result.blob.size());
    // The depfile names the C++ output as its target, or the blob file when no -o was given.
    if (!dep.empty())
        ok =
            ok && write_text(dep, orv::rc::depfile(output.empty() ? blob_file : output, result.dependencies));
    if (!ok) {
        std::cerr << "orvrc: cannot write the output files\n";
        return 1;
    }
    return 0;
}
