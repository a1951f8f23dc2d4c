// The weapon record types: a rifle and its attributes at each upgrade level.
#pragma once

#include <string>
#include <vector>

// An empty holder; the records are nested in it.
class WeaponModel {
public:
    // A rifle at one upgrade level; its values are read-only once made.
    class Attributes {
    public:
        Attributes() = default;
        Attributes(float zoomValue, float rangeValue, float fireRateValue, float clipSizeValue,
                   int priceValue)
            : zoom(zoomValue),
              range(rangeValue),
              fireRate(fireRateValue),
              clipSize(clipSizeValue),
              price(priceValue) {}

        float ZOOM() const { return zoom; }
        float RANGE() const { return range; }
        float FIRERATE() const { return fireRate; }
        float CLIPSIZE() const { return clipSize; }
        int PRICE() const { return price; }

    private:
        float zoom = 0.0f;  // scope zoom
        float range = 0.0f;
        float fireRate = 0.0f;
        float clipSize = 0.0f;  // rounds per clip
        int price = 0;          // coins
    };

    class Weapon {
    public:
        std::string id;
        std::string name;
        std::string description;
        std::vector<Attributes> weaponAtributes;  // entry u is the rifle at upgrade level u
    };
};
