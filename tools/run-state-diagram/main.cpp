// kestrelview-run-state-diagram <file.svg>: writes the picture of the run-state table.
#include "tools/run-state-diagram/RunStateDiagram.h"

#include <cstdio>
#include <exception>
#include <fstream>

// Exit status 2 marks wrong usage, 1 a failure to build or write the picture, and 0 success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrelview-run-state-diagram <file.svg>\n");
        return 2;
    }
    try {
        const std::string svg = kv::RunStateSvg();
        // Binary mode writes the document's bytes without newline translation.
        std::ofstream out(argv[1], std::ios::binary);
        out << svg;
        out.close();
        // This is checked after close(), so an error while flushing the last bytes is reported
        // too.
        if (!out) {
            std::fprintf(stderr, "kestrelview-run-state-diagram: %s: cannot write\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrelview-run-state-diagram: %s\n", e.what());
        return 1;
    }
    return 0;
}
