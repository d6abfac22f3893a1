#include "app/App.hpp"

int main(int argc, char** argv) {
    return app::App::Main(argc, argv);
}
