/*
 * Hands the command line and the game's composing function to App::Main, whose result becomes the
 * exit code.
 */
#include "app/App.hpp"
#include "app/GameComposer.hpp"

int main(int argc, char** argv) {
    return app::App::Main(argc, argv, &app::GameComposer::Compose);
}
