/*
 * Keeps a set of parallel arrays in step, so that index i means the same particle in each of them.
 * The member functions go through the arrays one by one and touch the optional ones only while
 * their flag or count says they are kept. A new attribute therefore has to join resizing, copying,
 * swapping, appending and both external storage functions, or it would drift from the rest. The
 * arrays hold their own memory or view one block that the caller supplies.
 */
#include "Runtime/particles/ParticleSystemParticles.h"

namespace particle_store
{
template <class T>
void ResizeExactly(DynamicArray<T>& array, size_t n)
{
    // An array that merely views an external block goes through reserve too, even when that block
    // would be large enough.
    if (array.capacity() < n || !array.OwnsData())
        array.reserve(n);
    // Elements gained here hold no defined value. Whoever grows the store must write them before
    // they are read.
    array.resize_uninitialized(n);
}

template <class T>
void FillFrom(DynamicArray<T>& array, size_t from, const T& value)
{
    for (size_t i = from; i < array.size(); ++i)
        array[i] = value;
}

template <class T>
void CopyRange(DynamicArray<T>& destination, size_t at, const DynamicArray<T>& source, size_t count)
{
    // Nothing is checked: the destination must already hold at least at + count elements.
    for (size_t i = 0; i < count; ++i)
        destination[at + i] = source[i];
}

template <class T>
void FillRange(DynamicArray<T>& destination, size_t at, size_t count, const T& value)
{
    for (size_t i = 0; i < count; ++i)
        destination[at + i] = value;
}

template <class T>
void Swap(DynamicArray<T>& array, size_t i, size_t j)
{
    const T value = array[i];
    array[i] = array[j];
    array[j] = value;
}

template <class T>
void ViewInto(DynamicArray<T>& array, uint8_t*& cursor, size_t n)
{
    // The cursor is shared by successive calls, and each moves it past its own array: 10 vectors
    // of 12 bytes advance it by 120. The array does not copy the block, so the block has to
    // outlive its use.
    T* first = reinterpret_cast<T*>(cursor);
    array.assign_external(first, first + n);
    cursor += n * sizeof(T);
}

const Vector3f kDefaultAxisOfRotation(0.0f, 1.0f, 0.0f);
}  // namespace particle_store

void ParticleSystemParticles::resize(size_t n)
{
    particle_store::ResizeExactly(position, n);
    particle_store::ResizeExactly(velocity, n);
    particle_store::ResizeExactly(animatedVelocity, n);
    particle_store::ResizeExactly(rotation, n);
    particle_store::ResizeExactly(size, n);
    particle_store::ResizeExactly(color, n);
    particle_store::ResizeExactly(randomSeed, n);
    particle_store::ResizeExactly(lifetime, n);
    particle_store::ResizeExactly(startLifetime, n);
    if (usesAxisOfRotation)
        particle_store::ResizeExactly(axisOfRotation, n);
    if (usesAngularVelocity)
        particle_store::ResizeExactly(angularVelocity, n);
    for (int i = 0; i < numEmitAccumulators; ++i)
        particle_store::ResizeExactly(emitAccumulator[i], n);
}

void ParticleSystemParticles::SetUsesAxisOfRotation()
{
    usesAxisOfRotation = true;
    // The fill starts at 0, so a second call puts axes that were already kept back to the default.
    // On an empty store the call just raises the flag, which is how a store is prepared for
    // SetExternalStorage.
    particle_store::ResizeExactly(axisOfRotation, GetParticleCount());
    particle_store::FillFrom(axisOfRotation, 0, particle_store::kDefaultAxisOfRotation);
}

void ParticleSystemParticles::SetUsesAngularVelocity()
{
    usesAngularVelocity = true;
    particle_store::ResizeExactly(angularVelocity, GetParticleCount());
    particle_store::FillFrom(angularVelocity, 0, 0.0f);
}

void ParticleSystemParticles::SetUsesCollisionEvents(bool uses)
{
    if (uses == usesCollisionEvents)
        return;
    usesCollisionEvents = uses;
    if (!uses)
        collisionEvents.Clear();
}

void ParticleSystemParticles::SetNumEmitAccumulators(int32_t n)
{
    // Going from 0 to 2 zeroes both arrays; going from 2 to 1 skips the loop, and a later return
    // to 2 zeroes the second again. n must not pass kMaxEmitAccumulators, since the index is not
    // checked.
    for (int i = numEmitAccumulators; i < n; ++i)
    {
        particle_store::ResizeExactly(emitAccumulator[i], GetParticleCount());
        particle_store::FillFrom(emitAccumulator[i], 0, 0.0f);
    }
    numEmitAccumulators = n;
}

// Copying a particle onto itself changes nothing, which KillParticle relies on when it removes the
// last one.
void ParticleSystemParticles::CopyParticle(size_t destination, size_t source)
{
    position[destination] = position[source];
    velocity[destination] = velocity[source];
    animatedVelocity[destination] = animatedVelocity[source];
    rotation[destination] = rotation[source];
    size[destination] = size[source];
    color[destination] = color[source];
    randomSeed[destination] = randomSeed[source];
    lifetime[destination] = lifetime[source];
    startLifetime[destination] = startLifetime[source];
    if (usesAxisOfRotation)
        axisOfRotation[destination] = axisOfRotation[source];
    if (usesAngularVelocity)
        angularVelocity[destination] = angularVelocity[source];
    for (int i = 0; i < numEmitAccumulators; ++i)
        emitAccumulator[i][destination] = emitAccumulator[i][source];
}

void ParticleSystemParticles::SwapParticles(size_t i, size_t j)
{
    particle_store::Swap(position, i, j);
    particle_store::Swap(velocity, i, j);
    particle_store::Swap(animatedVelocity, i, j);
    particle_store::Swap(rotation, i, j);
    particle_store::Swap(size, i, j);
    particle_store::Swap(color, i, j);
    particle_store::Swap(randomSeed, i, j);
    particle_store::Swap(lifetime, i, j);
    particle_store::Swap(startLifetime, i, j);
    if (usesAxisOfRotation)
        particle_store::Swap(axisOfRotation, i, j);
    if (usesAngularVelocity)
        particle_store::Swap(angularVelocity, i, j);
    for (int k = 0; k < numEmitAccumulators; ++k)
        particle_store::Swap(emitAccumulator[k], i, j);
}

void ParticleSystemParticles::AppendFrom(const ParticleSystemParticles& source, size_t at, bool withAxis,
                                         bool withAccumulators)
{
    // The whole source is copied and this store is not resized, so the caller needs room for at +
    // count particles. The source's flags decide between copying and filling with defaults.
    const size_t count = source.GetParticleCount();
    particle_store::CopyRange(position, at, source.position, count);
    particle_store::CopyRange(velocity, at, source.velocity, count);
    particle_store::CopyRange(animatedVelocity, at, source.animatedVelocity, count);
    particle_store::CopyRange(rotation, at, source.rotation, count);
    if (usesAngularVelocity)
    {
        if (source.usesAngularVelocity)
            particle_store::CopyRange(angularVelocity, at, source.angularVelocity, count);
        else
            particle_store::FillRange(angularVelocity, at, count, 0.0f);
    }
    particle_store::CopyRange(size, at, source.size, count);
    particle_store::CopyRange(color, at, source.color, count);
    particle_store::CopyRange(randomSeed, at, source.randomSeed, count);
    particle_store::CopyRange(lifetime, at, source.lifetime, count);
    particle_store::CopyRange(startLifetime, at, source.startLifetime, count);
    if (withAxis)
    {
        if (source.usesAxisOfRotation)
            particle_store::CopyRange(axisOfRotation, at, source.axisOfRotation, count);
        else
            particle_store::FillRange(axisOfRotation, at, count, particle_store::kDefaultAxisOfRotation);
    }
    if (withAccumulators)
        for (int i = 0; i < numEmitAccumulators; ++i)
        {
            if (i < source.numEmitAccumulators)
                particle_store::CopyRange(emitAccumulator[i], at, source.emitAccumulator[i], count);
            else
                particle_store::FillRange(emitAccumulator[i], at, count, 0.0f);
        }
}

size_t ParticleSystemParticles::GetExternalStorageSize(size_t n) const
{
    // Every element is four bytes wide or a vector of three such: the three vectors, then
    // rotation, size, colour, seed and the two lifetimes.
    size_t words = 3 * 3 + 6;
    // A store without optional arrays takes 15 words, or 60 bytes, per particle. With axes it is
    // 18 words, or 72 bytes, so 100 particles need 7200 bytes.
    if (usesAngularVelocity)
        words += 1;
    if (usesAxisOfRotation)
        words += 3;
    words += static_cast<size_t>(numEmitAccumulators);
    return words * 4 * n;
}

void ParticleSystemParticles::SetExternalStorage(void* block, size_t n)
{
    // The flags and the accumulator count must be the same as when GetExternalStorageSize was
    // asked; an array switched on in between would run past the block.
    uint8_t* cursor = static_cast<uint8_t*>(block);
    particle_store::ViewInto(position, cursor, n);
    particle_store::ViewInto(velocity, cursor, n);
    particle_store::ViewInto(animatedVelocity, cursor, n);
    particle_store::ViewInto(rotation, cursor, n);
    if (usesAngularVelocity)
        particle_store::ViewInto(angularVelocity, cursor, n);
    particle_store::ViewInto(size, cursor, n);
    particle_store::ViewInto(color, cursor, n);
    particle_store::ViewInto(randomSeed, cursor, n);
    particle_store::ViewInto(lifetime, cursor, n);
    particle_store::ViewInto(startLifetime, cursor, n);
    if (usesAxisOfRotation)
        particle_store::ViewInto(axisOfRotation, cursor, n);
    for (int i = 0; i < numEmitAccumulators; ++i)
        particle_store::ViewInto(emitAccumulator[i], cursor, n);
}

void KillParticle(ParticleSystemParticles& particles, size_t index, size_t& count)
{
    // count must be at least 1, since count - 1 would wrap at 0. Killing index 1 of 5 copies
    // particle 4 into place 1 and leaves a count of 4, so the order of the particles is not kept.
    particles.CopyParticle(index, count - 1);
    --count;
}
