#include <SDL_main.h>  // Required for: SDL's main entry on every platform

#include "Tessaly/Application.h"

int main(int /*argc*/, char* /*argv*/[]) {
    return Tessaly::RunApplication();
}
