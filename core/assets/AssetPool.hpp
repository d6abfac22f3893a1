#pragma once
// AssetPool: the same as TemplatePool, keyed by asset text keys (its factory is an AssetFactory).
#include "core/assets/FactoryObjectPool.hpp"

#include <string>

namespace zem::core::assets {

class AssetPool : public FactoryObjectPool<std::string> {};

} // namespace zem::core::assets
