#pragma once

namespace app {

// The quellar3d command: parses the command line, builds the runtime and runs it.
class App {
public:
    static int Main(int argc, char** argv);
};

} // namespace app
