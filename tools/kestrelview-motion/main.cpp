// kestrelview-motion: measures motion in recorded frames like the live motion monitor.

#include "tools/kestrelview-motion/AnalyserOptions.h"
#include "tools/kestrelview-motion/MotionAnalysis.h"
#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/kestrelview-motion/OutputText.h"

#include <exception>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    // Every caught exception, including failed output, ends with this status.
    constexpr int BadInput = 2;
    try {
        const kv::AnalyserOptions options = kv::ParseOptions(kv::Utf8Arguments(argc, argv));
        if (options.showHelp) {
            std::cout << kv::UsageText();
            return 0;
        }
        kv::AnalyseFrames(options, std::cout);
        // A failed write to standard output becomes an error with status 2, not a silent 0.
        if (!std::cout.flush()) throw std::runtime_error("cannot write to standard output");
        return 0;
    } catch (const std::exception& error) {
        // Output already produced is flushed before the message goes to standard error.
        std::cout.flush();
        std::cerr << "kestrelview-motion: " << kv::SingleLine(error.what()) << std::endl;
        return BadInput;
    }
}
