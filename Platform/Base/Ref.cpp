/*
 * Counts references and puts off destruction: release() queues an object whose count reaches zero,
 * and drainReleasePool() deletes it unless it is held again by then.
 */
#include "Platform/Base/Ref.h"

#include <vector>

namespace platform {
namespace {

std::vector<Counted*>& releasePool() {
    static auto& pool = *new std::vector<Counted*>;
    return pool;
}

}  // namespace

Counted::~Counted() {
    if (!witness_) return;
    witness_->alive = false;
    dropWitness(witness_);
}

void Counted::release() {
    // An object released, held again and released once more before the drain is queued once, so it
    // is deleted once.
    if (--references_ > 0 || pooled_) return;
    pooled_ = true;
    releasePool().push_back(this);
}

Counted::Witness* Counted::shareWitness() {
    if (!witness_) witness_ = new Witness;
    ++witness_->users;
    return witness_;
}

void Counted::dropWitness(Witness* witness) {
    if (witness && --witness->users == 0) delete witness;
}

void drainReleasePool() {
    // Destroying an object releases what it holds, so the pool grows while it is drained.
    auto& pool = releasePool();
    while (!pool.empty()) {
        Counted* object = pool.back();
        pool.pop_back();
        if (object->references_ == 0) {
            delete object;
        } else {
            // Held again since it was queued; clearing the mark lets its next last release queue
            // it.
            object->pooled_ = false;
        }
    }
}

}  // namespace platform
