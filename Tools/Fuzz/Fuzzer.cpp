// The entry points of libFuzzer. The working directory holds the folder "corpus".

#include "Tools/Fuzz/Fuzzer.h"

#include <cstdint>

#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

// libFuzzer calls this once at its start, so the seeds are written before any input is tried; a
// failed write aborts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogEcho(false);
    require(platform::files::write("corpus/sample", sampleInput()));
    const std::vector<std::string> costly = costlyInputs();
    for (std::size_t i = 0; i < costly.size(); ++i)
        require(platform::files::write("corpus/costly_" + std::to_string(i), costly[i]));
    return 0;
}

// A broken rule shows as an abort inside tryInput(), not in the returned value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tryInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
