#pragma once
// The widget classes the screen libraries compile (ScreenClasses.inc, made by screen-classes.py from the
// libraries themselves), and which of them a walk has met: the walker reaches every one or names why not.
#include <cxxabi.h>

#include <QObject>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "ScreenClasses.inc"

namespace screen_classes {

// A class and its bases, as the compiler records them.
inline void AddWithBases(const std::type_info& type, std::set<std::type_index>& into) {
    if (!into.insert(type).second) return;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        AddWithBases(*single->__base_type, into);
    } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < several->__base_count; ++i)
            AddWithBases(*several->__base_info[i].__base_type, into);
    }
}

inline bool DerivesFrom(const std::type_info& type, const std::type_info& base) {
    std::set<std::type_index> all;
    AddWithBases(type, all);
    return all.count(base) > 0;
}

// The compiled classes that are widgets: the screens, their pages and cards, and the controls they use.
inline std::vector<Compiled> CompiledWidgets() {
    std::vector<Compiled> widgets;
    for (const Compiled& c : All)
        if (DerivesFrom(*c.Type, typeid(QWidget))) widgets.push_back(c);
    return widgets;
}

// Every class met in a window: its own, its children's (pages and cards behind the one shown too) and
// their bases.
inline void Meet(const QWidget* window, std::set<std::type_index>& met) {
    AddWithBases(typeid(*window), met);
    for (const QObject* o : window->findChildren<const QObject*>())
        AddWithBases(typeid(*o), met);
}

// The widget classes found that were neither met nor named as out of the walk's reach, and the names that
// no longer stand (a class met after all, or compiled no more).
inline std::vector<std::string> ReachFaults(const std::vector<Compiled>& found,
                                            const std::set<std::type_index>& met,
                                            const std::map<std::string, std::string>& named) {
    std::vector<std::string> faults;
    std::set<std::string> compiled;
    for (const Compiled& c : found) {
        compiled.insert(c.Name);
        const bool walked = met.count(*c.Type) > 0, excused = named.count(c.Name) > 0;
        if (!walked && !excused)
            faults.push_back(
                std::string(c.Name) +
                ": compiled but never met on a walk: give it a row, or name it as out of reach with why");
        if (walked && excused)
            faults.push_back(std::string(c.Name) +
                             ": named as out of reach, but the walk meets it: strike the name");
    }
    for (const auto& [name, why] : named)
        if (!compiled.count(name)) faults.push_back(name + ": named as out of reach, but no longer compiled");
    return faults;
}

} // namespace screen_classes
