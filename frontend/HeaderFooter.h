// The bar over every menu and level screen: the coin and XP labels, the settings and more-coins buttons, and
// the three stored totals that every payment goes through.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

// Each total's setter stores the field, writes its key, flushes the store at once (a payment must survive the
// game being killed right after) and, for coins and XP, shows the new value. Nothing else may write "Coins",
// "XP" or "Kills".
class HeaderFooter : public platform::Component {
public:
    platform::Ref<platform::Text> coinsText;          // the coin balance, in decimal
    platform::Ref<platform::Text> xpText;             // the XP total, in decimal
    platform::Ref<platform::SceneObject> settings;    // the settings panel
    platform::Ref<platform::SceneObject> coinDialog;  // the more-coins dialog
    int totalCoins = 0;
    int totalXPs = 0;
    int totalKills = 0;  // shown nowhere

    // NOTE: class-wide by design: the header that every payment goes through. A header registers itself
    // when enabled unless a live one is registered already; one destroyed with its scene reads as absent,
    // so the next scene's header takes over.
    static platform::Ref<HeaderFooter> Instance;

    int TotalCoins() const { return totalCoins; }
    void TotalCoins(int value);
    int TotalXps() const { return totalXPs; }
    void TotalXps(int value);
    int TotalKills() const { return totalKills; }
    void TotalKills(int value);

    // Loads the stored totals through the setters, which writes them back and shows them.
    void LoadTotals();

    // The header's buttons: the click effect, then the panel or dialog opens.
    void SettingsButtonClicked();
    void MoreCashButtonClicked();

protected:
    // Registers (see Instance) and loads the stored totals.
    void OnEnable() override;
};
