#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Corvel/Shop/RVEntry.h"
#include "Kerno/Singleton.h"

namespace Ombrix::Corvel::Shop {

class ShopCategory;

// Per category, whether its next item is paid by video; saved in the key-value store after every
// change. Entries keep the order they were made in: the stored JSON object lists them so, and a
// tie between equally old entries goes to the first.
class ShopCategoryRVTable : public Kerno::Singleton<ShopCategoryRVTable> {
public:
    static constexpr const char* KeyRvTable = "nagradni_videa_raspored";
    using Entries = std::vector<std::pair<std::string, RVEntry>>;

    // Reads the stored table again (the singleton outlives a run; a reopened store needs this).
    void LoadRVTable();
    void SaveRVTable() const;

    static std::string GetCategoryName(const ShopCategory& shopCategory);
    // The entry, made (money, never set) and saved when absent.
    RVEntry& GetEntryForKey(const std::string& key);
    bool GetWatchRV(const ShopCategory& shopCategory);
    // Sets the category's flag; when every other category then wants a video, the one set least
    // recently goes back to money, so some other category is always payable.
    void SetWatchRV(const ShopCategory& shopCategory, bool watchRv);

    const Entries& GetEntries() const { return entries; }
    // The compact JSON of the entries, in their order.
    std::string ToJson() const;

private:
    friend class Kerno::Singleton<ShopCategoryRVTable>;
    ShopCategoryRVTable() { LoadRVTable(); }

    // False when the text is not an object of entry objects.
    static bool Parse(const std::string& text, Entries& out);

    Entries entries;
};

}  // namespace Ombrix::Corvel::Shop
