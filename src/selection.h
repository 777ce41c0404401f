#ifndef RAVO_SELECTION_H
#define RAVO_SELECTION_H

#include "observable.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

struct xml_file_node_s;
struct xml_node_s;

// An ordered selection of tree nodes; item identity is pointer identity. The items are not
// owned. A hash set beside the list keeps toggling linear in the number of items.
template <typename T> class qelISelection : public qelIObservable
{
public:
    // Removes the item when present, otherwise appends it; always notifies.
    virtual void toggle(T item);
    virtual bool contains(T item) const { return members.count(item) != 0; }
    virtual int count() const { return static_cast<int>(items.size()); }
    // The item at the index; a null item when the index is out of range.
    virtual T get(int index) const;
    virtual T at(int index) const { return get(index); }
    // Always notifies, also when already empty.
    virtual void clear();
    // Notifies only when the item was present.
    virtual void remove(T item);
    // Takes a copy of the other's items; never notifies.
    virtual void assign(const qelISelection& other);

    // Removes, in one pass, every item for which doomed(item) holds; notifies once when
    // anything went.
    template <typename Predicate> void removeIf(Predicate doomed);

private:
    std::vector<T> items;
    std::unordered_set<T> members;
};

class qelFileSelection : public qelISelection<const xml_file_node_s*>
{
};

class qelSyntaxSelection : public qelISelection<const xml_node_s*>
{
public:
    // Removes every selected node that lies in the given file (its file node, not its name).
    void removeNodesOfFile(const xml_file_node_s* file);
};

// The observable selection of files and syntax nodes. Changes notify with a null argument,
// or only mark the selection changed while it is held; release announces them once.
class qelSelection : public qelIObservable
{
public:
    qelSelection() = default;
    // A copy has no observers (see qelIObservable) and takes the items and the hold flag.
    qelSelection(const qelSelection& other) = default;
    // Takes the other's items and notifies, also when they are equal.
    qelSelection& operator=(const qelSelection& other);

    int getFileCount() const { return files.count(); }
    int getSyntaxNodeCount() const { return nodes.count(); }
    const xml_file_node_s* getFile(int index) const { return files.get(index); }
    const xml_node_s* getSyntaxNode(int index) const { return nodes.get(index); }
    bool containsFile(const xml_file_node_s* file) const { return files.contains(file); }
    bool containsSyntaxNode(const xml_node_s* node) const { return nodes.contains(node); }

    void toggleFile(const xml_file_node_s* file);
    void toggleSyntaxNode(const xml_node_s* node);

    // These notify only when a count changed.
    void removeFile(const xml_file_node_s* file);
    void removeSyntaxNodesOfFile(const xml_file_node_s* file);
    void clearFiles();
    void clearSyntaxNodes();
    void clear();
    // Removes every file of the include trees and every node of the syntax trees, so that
    // nothing selected points into trees that are about to be freed.
    void removeTrees(const std::vector<const xml_file_node_s*>& includeRoots,
                     const std::vector<const xml_node_s*>& syntaxRoots);

    void hold() { held = true; }
    void release();

private:
    void changed();
    void changedIf(int fileCountBefore, int nodeCountBefore);

    qelFileSelection files;
    qelSyntaxSelection nodes;
    bool held = false;
};

template <typename T> void qelISelection<T>::toggle(T item)
{
    if (members.erase(item) != 0) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (*it == item) {
                items.erase(it);
                break;
            }
        }
    } else {
        members.insert(item);
        items.push_back(item);
    }
    setChanged();
    notify();
}

template <typename T> T qelISelection<T>::get(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return items[static_cast<size_t>(index)];
}

template <typename T> void qelISelection<T>::clear()
{
    items.clear();
    members.clear();
    setChanged();
    notify();
}

template <typename T> void qelISelection<T>::remove(T item)
{
    if (!contains(item))
        return;
    removeIf([item](T candidate) { return candidate == item; });
}

template <typename T> void qelISelection<T>::assign(const qelISelection& other)
{
    if (&other == this)
        return;
    items = other.items;
    members = other.members;
}

template <typename T>
template <typename Predicate>
void qelISelection<T>::removeIf(Predicate doomed)
{
    size_t kept = 0;
    for (T item : items) {
        if (doomed(item))
            members.erase(item);
        else
            items[kept++] = item;
    }
    if (kept == items.size())
        return;
    items.resize(kept);
    setChanged();
    notify();
}

#endif
