/*
 * Passes its catalogue to the wallet at start; without one, Start throws.
 */
#include "framework/core/WalletInitializer.h"

#include "framework/core/Wallet.h"

namespace Solvane {

void WalletInitializer::Start() { Wallet::Initialize(_catalog); }

ENGINE_REGISTER_TYPE(WalletInitializer, engine::Behaviour, PRIVATE_FIELD(_catalog))

}  // namespace Solvane
