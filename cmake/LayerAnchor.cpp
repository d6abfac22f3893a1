// Keeps every layer library non-empty while its folder fills up.
namespace {
[[maybe_unused]] constexpr int layerAnchor = 0;
}
