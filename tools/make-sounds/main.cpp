// make-sounds: synthesizes the sounds of the program's Sounds folder.
//
//   make-sounds <folder>
#include "Sounds.h"
#include "Wav.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int failed = 0;
    for (const sounds::Sound& sound : sounds::all()) {
        const auto path = (folder / sound.fileName).string();
        if (!writeWav(path, sound.samples, sounds::kRate)) {
            std::fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
            failed = 1;
        }
    }
    return failed;
}
