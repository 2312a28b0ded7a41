/*
 * Cooks triangle meshes into a checked binary stream, loads them back, and simulates each cloth as
 * a Bullet btSoftBody that belongs to a scene's world. A cloth's nodes start as the cooked points;
 * links, masses and attachment state are derived from the faces and the rest positions, and must
 * be derived again when tearing or a flag changes them. BeforeStep sets node velocities ahead of
 * the library's step. AfterStep then corrects positions, splits overstretched nodes and drops torn
 * attachments, and WriteReceiveBuffers copies the result into the caller's memory. Per-node arrays
 * run parallel to the library's node array, so both must grow together.
 */
#include "Runtime/dynamics/kit/KitCloth.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"

namespace
{
constexpr uint32_t kKitClothMeshTag = 0x4C43544Bu;  // "KTCL"
constexpr uint32_t kKitClothMeshVersion = 1;
// Triangle indices and parent indices are 16-bit, so 65536 nodes, with 65535 as the last index, is
// the most they can address.
constexpr uint32_t kKitMaxClothPoints = 65536;
// Keeps the 32-bit arithmetic on index counts and byte sizes from wrapping: 1048576 triangles give
// 3145728 indices, or 6291456 bytes.
constexpr uint32_t kKitMaxClothTriangles = 1u << 20;
// A node never weighs less than this, so links between light nodes stay solvable.
constexpr float kKitMinimumNodeMass = 1e-6f;
// The library divides by the stiffness of a link's material.
constexpr float kKitMinimumStiffness = 1e-4f;

// Gives an edge the same key whichever way round its ends are named, so two faces sharing an edge
// agree on it. Nodes 5 and 2 both ways give 2 in the high half and 5 in the low half.
uint64_t PairKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

Vector3f ReadVector(const void* data, uint32_t index, uint32_t stride)
{
    Vector3f value;
    // Copying bytes lets the caller's elements have any alignment and any stride, such as
    // positions inside a larger vertex: index 3 with stride 32 reads from byte 96. The offset is
    // computed as size_t so that it cannot wrap at 32 bits.
    std::memcpy(&value, static_cast<const uint8_t*>(data) + static_cast<size_t>(index) * stride, sizeof(value));
    return value;
}
}

// What the kit keeps beside the library's soft body.
struct KitClothAttachment
{
    // Not owned, and compared by address when detaching, so it serves as the attachment's
    // identity.
    const KitShape* shape;
    int node;
    btRigidBody* body;  // null when pinned to a static shape
    btVector3 local;    // the node in the body's frame
    bool twoWay;        // a library anchor; otherwise the node is carried (or pinned)
    bool tearable;
};

// The vectors marked per node are indexed like body->m_nodes. SplitNode appends to roots and held
// when it adds a node, and ApplyMasses sizes masses afresh. restPositions never grows: a torn-off
// node reaches its rest position through roots.
struct KitClothState
{
    btSoftBody* body = nullptr;
    btSoftBody::Material* stretchMaterial = nullptr;
    btSoftBody::Material* bendMaterial = nullptr;
    std::vector<btVector3> restPositions;  // of the cooked points
    std::vector<int> roots;                // per node: the cooked point it came from
    std::vector<float> masses;             // per node, from the faces' rest areas
    // Nodes on a two-way anchor are not marked here, because they keep their mass and are pulled
    // by the solver instead.
    std::vector<uint8_t> held;             // per node: pinned or carried by an attachment
    std::vector<KitClothAttachment> attachments;
    bool torn = false;

    // Pointer subtraction, so it holds only for a node that lives in this body's own m_nodes
    // array.
    int IndexOf(const btSoftBody::Node* node) const { return static_cast<int>(node - &body->m_nodes[0]); }
};

// Cooking

bool KitCookClothMesh(const KitClothMeshDesc& desc, KitStream& stream)
{
    // All checks come before the first store, so a refused description leaves the stream
    // untouched. The upper bounds also have to be tested before triangleCount is multiplied by
    // three below.
    if (desc.points == nullptr || desc.triangles == nullptr || desc.pointCount == 0 || desc.triangleCount == 0 ||
        desc.pointCount > kKitMaxClothPoints || desc.triangleCount > kKitMaxClothTriangles)
        return false;
    for (uint32_t i = 0; i < desc.triangleCount * 3; ++i)
    {
        if (desc.triangles[i] >= desc.pointCount)
            return false;
    }
    for (uint32_t i = 0; i < desc.pointCount; ++i)
    {
        if (!std::isfinite(desc.points[i].x) || !std::isfinite(desc.points[i].y) || !std::isfinite(desc.points[i].z))
            return false;
    }
    // CreateFromStream reads these five dwords back as one header array, so their order and number
    // must match there. A change of layout needs a new version number.
    stream.StoreDword(kKitClothMeshTag);
    stream.StoreDword(kKitClothMeshVersion);
    stream.StoreDword(desc.pointCount);
    stream.StoreDword(desc.triangleCount);
    stream.StoreDword(desc.tearable ? 1u : 0u);
    stream.StoreBuffer(desc.points, desc.pointCount * static_cast<uint32_t>(sizeof(Vector3f)));
    stream.StoreBuffer(desc.triangles, desc.triangleCount * 3 * static_cast<uint32_t>(sizeof(uint16_t)));
    return true;
}

KitClothMesh* KitClothMesh::CreateFromStream(KitStream& stream)
{
    uint32_t header[5] = {};
    // A short read, a foreign tag or another version all end in null, with nothing allocated yet.
    if (!stream.ReadBuffer(header, sizeof(header)) || header[0] != kKitClothMeshTag ||
        header[1] != kKitClothMeshVersion)
        return nullptr;
    const uint32_t pointCount = header[2];
    const uint32_t triangleCount = header[3];
    // The counts are bounded before they size the vectors, so a damaged header cannot ask for a
    // huge allocation. The tearable word must be exactly 0 or 1.
    if (pointCount == 0 || pointCount > kKitMaxClothPoints || triangleCount == 0 ||
        triangleCount > kKitMaxClothTriangles || header[4] > 1)
        return nullptr;
    // The unique_ptr frees the half-filled mesh on every early return below; release() at the end
    // hands ownership to the caller.
    std::unique_ptr<KitClothMesh> mesh(new KitClothMesh());
    mesh->m_Points.resize(pointCount);
    mesh->m_Triangles.resize(static_cast<size_t>(triangleCount) * 3);
    mesh->m_Tearable = header[4] != 0;
    if (!stream.ReadBuffer(mesh->m_Points.data(), pointCount * static_cast<uint32_t>(sizeof(Vector3f))) ||
        !stream.ReadBuffer(mesh->m_Triangles.data(), triangleCount * 3 * static_cast<uint32_t>(sizeof(uint16_t))))
        return nullptr;
    for (const Vector3f& point : mesh->m_Points)
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
            return nullptr;
    }
    // The constructor uses these indices directly to pick nodes, so one past the point count must
    // be stopped here.
    for (uint16_t index : mesh->m_Triangles)
    {
        if (index >= pointCount)
            return nullptr;
    }
    return mesh.release();
}

bool KitClothDesc::IsValid() const
{
    if (clothMesh == nullptr || !globalPose.IsFinite())
        return false;
    const float values[] = {thickness, density, bendingStiffness, stretchingStiffness, dampingCoefficient, friction,
                            pressure, tearFactor, collisionResponseCoefficient, attachmentResponseCoefficient,
                            attachmentTearFactor};
    for (float value : values)
    {
        // The finite test is needed beside the sign test, because a NaN compares false with zero
        // and would pass as not negative.
        if (!std::isfinite(value) || value < 0.0f)
            return false;
    }
    // Zero is accepted for the values above but not here: without density the faces would give
    // their nodes no mass, and without iterations the solver would not enforce the links.
    return density > 0.0f && solverIterations > 0;
}

// The cloth

KitCloth::KitCloth(KitScene& scene, const KitClothDesc& desc)
    : m_Scene(scene),
      m_Mesh(desc.clothMesh),
      m_State(new KitClothState()),
      m_UserData(desc.userData),
      m_Flags(desc.flags),
      m_Group(desc.collisionGroup),
      m_Thickness(desc.thickness),
      m_SelfCollisionThickness(desc.selfCollisionThickness),
      m_Density(desc.density),
      m_BendingStiffness(desc.bendingStiffness),
      m_StretchingStiffness(desc.stretchingStiffness),
      m_DampingCoefficient(desc.dampingCoefficient),
      m_Friction(desc.friction),
      m_Pressure(desc.pressure),
      m_TearFactor(desc.tearFactor),
      m_AttachmentTearFactor(desc.attachmentTearFactor),
      m_CollisionResponse(desc.collisionResponseCoefficient),
      m_AttachmentResponse(desc.attachmentResponseCoefficient),
      m_ExternalAcceleration(desc.externalAcceleration),
      m_Receive(desc.receiveBuffers)
{
    // The cloth reads the mesh's points, triangles and tearable flag, so it holds a reference
    // until the destructor gives it back.
    m_Mesh->AddReference();
    KitClothState& state = *m_State;
    const uint32_t pointCount = m_Mesh->GetPointCount();
    // Tearing adds nodes up to what the receive buffers hold; the library's nodes never move
    // in memory, since links, faces and anchors point at them.
    m_Capacity = pointCount;
    if ((m_Flags & kKitClothTearable) != 0 && m_Mesh->IsTearable())
    {
        // The limit never falls below the cooked points, whatever the buffers hold. With 100
        // points, room for 150 vertices and 120 parent indices, it becomes 120 and tearing may add
        // 20 nodes; with room for only 80 parent indices it stays 100 and nothing can be split.
        m_Capacity = std::max(pointCount, m_Receive.maxVertices);
        if (m_Receive.parentIndices != nullptr)
            m_Capacity = std::min(m_Capacity, std::max(pointCount, m_Receive.maxParentIndices));
        m_Capacity = std::min(m_Capacity, kKitMaxClothPoints);
    }

    btSoftBodyWorldInfo& info = scene.GetWorld().world->getWorldInfo();
    // Starts empty, so that the reserve below happens before any node exists and any face takes a
    // pointer to one.
    state.body = new btSoftBody(&info, 0, nullptr, nullptr);
    btSoftBody& body = *state.body;
    body.m_nodes.reserve(static_cast<int>(m_Capacity));
    state.stretchMaterial = body.m_materials[0];
    state.bendMaterial = body.appendMaterial();
    const btTransform pose = ToBullet(desc.globalPose);
    for (const Vector3f& point : m_Mesh->GetPoints())
    {
        btVector3 position = pose * ToBullet(point);
        state.restPositions.push_back(ToBullet(point));
        // The mass of 1 is a placeholder that ApplyMasses replaces. The node is placed in the
        // world by the pose, while its rest position stays in the mesh's own space, since only
        // rest distances and areas are taken from it.
        body.appendNode(position, 1.0f);
    }
    const std::vector<uint16_t>& triangles = m_Mesh->GetTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        body.appendFace(triangles[t], triangles[t + 1], triangles[t + 2]);
    // Every cooked point is its own root and its own parent; only nodes made by SplitNode differ.
    state.roots.resize(pointCount);
    m_Parents.resize(pointCount);
    for (uint32_t i = 0; i < pointCount; ++i)
    {
        state.roots[i] = static_cast<int>(i);
        m_Parents[i] = static_cast<uint16_t>(i);
    }
    state.held.assign(pointCount, 0);

    body.m_cfg.piterations = desc.solverIterations;
    // The library expects damping and friction between 0 and 1, while the description allows
    // larger values, so both are capped on the way in.
    body.m_cfg.kDP = (m_Flags & kKitClothDamping) != 0 ? std::min(m_DampingCoefficient, 1.0f) : 0.0f;
    body.m_cfg.kDF = std::min(m_Friction, 1.0f);
    body.m_cfg.kPR = (m_Flags & kKitClothPressure) != 0 ? m_Pressure : 0.0f;
    body.m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    body.getCollisionShape()->setMargin(std::max(m_Thickness, 0.001f));
    body.setUserIndex(kKitObjectCloth);
    body.setUserPointer(this);
    // With unchanged flags, SetFlags only makes the clusters and adds the self-collision bit. It
    // has to run after the assignment to m_cfg.collisions above, which would wipe that bit.
    if ((m_Flags & kKitClothSelfCollision) != 0)
        SetFlags(m_Flags);

    // Links come first, because ApplyMasses then computes their constants from the final masses
    // rather than from the placeholders. Both are done before the world can step the body.
    RebuildLinks();
    ApplyMasses();
    scene.GetWorld().world->addSoftBody(&body);
    if (desc.wakeUpCounter <= 0.0f)
        PutToSleep();
    // Fills the caller's buffers with the starting shape, so they are usable before the first
    // step.
    WriteReceiveBuffers();
}

KitCloth::~KitCloth()
{
    // The world keeps a pointer to the body, so it must forget it before the body is deleted.
    m_Scene.GetWorld().world->removeSoftBody(m_State->body);
    delete m_State->body;
    m_Mesh->RemoveReference();
}

btSoftBody* KitCloth::GetLibraryBody() const
{
    return m_State->body;
}

uint32_t KitCloth::GetNumberOfParticles() const
{
    return static_cast<uint32_t>(m_State->body->m_nodes.size());
}

Vector3f KitCloth::GetPosition(uint32_t node) const
{
    return node < GetNumberOfParticles() ? FromBullet(m_State->body->m_nodes[static_cast<int>(node)].m_x)
                                         : Vector3f::Zero();
}

// Links: one per face edge, rest lengths from the cooked points (a vertex made by tearing
// keeps its root's), and with bending on a link across every pair of nodes two edges apart.
void KitCloth::RebuildLinks()
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    body.m_links.resize(0);
    state.stretchMaterial->m_kLST = std::max(m_StretchingStiffness, kKitMinimumStiffness);
    state.bendMaterial->m_kLST = std::max(m_BendingStiffness, kKitMinimumStiffness);
    const int nodeCount = body.m_nodes.size();
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(nodeCount));
    std::unordered_set<uint64_t> edges;
    // Goes through roots so that a node made by tearing measures from the cooked point it descends
    // from, not from its present stretched position.
    auto restLength = [&state](int a, int b) {
        return (state.restPositions[static_cast<size_t>(state.roots[static_cast<size_t>(a)])] -
                state.restPositions[static_cast<size_t>(state.roots[static_cast<size_t>(b)])])
            .length();
    };
    auto append = [&](int a, int b, btSoftBody::Material* material, bool bending) {
        body.appendLink(a, b, material);
        btSoftBody::Link& link = body.m_links[body.m_links.size() - 1];
        // appendLink measures the length between the current positions, which may already be
        // stretched, so the cooked length replaces it. m_c1 is the squared rest length the solver
        // compares with and must change along with it.
        link.m_rl = restLength(a, b);
        link.m_c1 = link.m_rl * link.m_rl;
        link.m_bbending = bending ? 1 : 0;
    };
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        for (int e = 0; e < 3; ++e)
        {
            const int a = state.IndexOf(face.m_n[e]);
            const int b = state.IndexOf(face.m_n[(e + 1) % 3]);
            // An edge shared by two faces is met twice but gets one link; the second insert fails
            // and is skipped.
            if (a == b || !edges.insert(PairKey(a, b)).second)
                continue;
            append(a, b, state.stretchMaterial, false);
            neighbours[static_cast<size_t>(a)].push_back(b);
            neighbours[static_cast<size_t>(b)].push_back(a);
        }
    }
    if ((m_Flags & kKitClothBending) != 0)
    {
        std::unordered_set<uint64_t> bends;
        for (int a = 0; a < nodeCount; ++a)
        {
            for (int middle : neighbours[static_cast<size_t>(a)])
            {
                for (int c : neighbours[static_cast<size_t>(middle)])
                {
                    // Taking only c above a drops the way back to a itself and meets each pair
                    // from one end. For faces 0,1,2 and 1,3,2, node 0 reaches node 3 through both
                    // 1 and 2, and bends lets the first through only; nodes 0 and 2 already share
                    // an edge and get no bending link.
                    if (c <= a || edges.count(PairKey(a, c)) != 0 || !bends.insert(PairKey(a, c)).second)
                        continue;
                    append(a, c, state.bendMaterial, true);
                }
            }
        }
    }
    body.updateLinkConstants();
    // appendLink marks the constants as outdated, and the library would then reset all rest
    // lengths from the current positions at its next step. Clearing the mark keeps the cooked
    // lengths.
    body.m_bUpdateRtCst = false;
}

// Gives each node a third of the mass of every face it belongs to, then turns that into the
// inverse mass the solver uses. It must run again after any change to faces, to held, or to the
// static flag, since none of these reach the solver by themselves.
void KitCloth::ApplyMasses()
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    const size_t nodeCount = static_cast<size_t>(body.m_nodes.size());
    state.masses.assign(nodeCount, 0.0f);
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        int nodes[3];
        for (int k = 0; k < 3; ++k)
            nodes[k] = state.IndexOf(face.m_n[k]);
        const btVector3& p0 = state.restPositions[static_cast<size_t>(state.roots[static_cast<size_t>(nodes[0])])];
        const btVector3& p1 = state.restPositions[static_cast<size_t>(state.roots[static_cast<size_t>(nodes[1])])];
        const btVector3& p2 = state.restPositions[static_cast<size_t>(state.roots[static_cast<size_t>(nodes[2])])];
        // Half the cross product is the rest area. A right triangle with legs of 1 and a density
        // of 0.6 weighs 0.3, so each corner receives 0.1. Using rest positions keeps the mass
        // constant however far the cloth stretches.
        const float share = m_Density * 0.5f * (p1 - p0).cross(p2 - p0).length() / 3.0f;
        for (int node : nodes)
            state.masses[static_cast<size_t>(node)] += share;
    }
    const bool allHeld = (m_Flags & kKitClothStatic) != 0;
    for (size_t i = 0; i < nodeCount; ++i)
    {
        const bool held = allHeld || state.held[i] != 0;
        btSoftBody::Node& node = body.m_nodes[static_cast<int>(i)];
        // An inverse mass of zero makes a node immovable for the solver. The lower bound also
        // covers a point that no face uses, whose mass is zero and would otherwise be divided by.
        node.m_im = held ? 0.0f : 1.0f / std::max(state.masses[i], kKitMinimumNodeMass);
        if (held && state.held[i] == 0)
            node.m_v.setZero();
    }
    // Anchors keep their impulse matrices from the masses they were made with.
    for (int i = 0; i < body.m_anchors.size(); ++i)
        body.m_anchors[i].m_c2 = body.m_sst.sdt * body.m_anchors[i].m_node->m_im;
    // Each link's constant contains the inverse masses of its two ends, so it goes stale whenever
    // they change.
    body.updateLinkConstants();
    body.updateArea();
    body.m_bUpdateRtCst = false;
}

// Applies the new flags and redoes only the work that the changed bits call for. The damping and
// pressure setters call it with the current flags, so the settings below are refreshed even when
// no bit has changed.
void KitCloth::SetFlags(uint32_t flags)
{
    const uint32_t changed = m_Flags ^ flags;
    m_Flags = flags;
    btSoftBody& body = *m_State->body;
    body.m_cfg.kDP = (m_Flags & kKitClothDamping) != 0 ? std::min(m_DampingCoefficient, 1.0f) : 0.0f;
    body.m_cfg.kPR = (m_Flags & kKitClothPressure) != 0 ? m_Pressure : 0.0f;
    if ((changed & kKitClothBending) != 0)
        RebuildLinks();
    if ((changed & kKitClothStatic) != 0)
        ApplyMasses();
    if ((m_Flags & kKitClothSelfCollision) != 0)
    {
        // Self-collision in the library works between clusters of nodes. Their number is a quarter
        // of the nodes held within 1 to 64: 3 nodes give 1, 100 give 25 and 400 give 64.
        if (body.m_clusters.size() == 0)
            body.generateClusters(std::max(1, std::min(64, body.m_nodes.size() / 4)));
        body.m_cfg.collisions |= btSoftBody::fCollision::CL_SELF;
    }
    else if ((changed & kKitClothSelfCollision) != 0)
    {
        body.m_cfg.collisions &= ~btSoftBody::fCollision::CL_SELF;
        body.releaseClusters();
    }
    // Both flags bear on which objects the cloth should collide with, so the pairs formed under
    // the old flags are refreshed.
    if ((changed & (kKitClothDisableCollision | kKitClothStatic)) != 0)
        m_Scene.GetWorld().RefreshObjectPairs(body);
}

// Works without rebuilding links, since bending links share one material; only the constants
// derived from its stiffness are recomputed. With bending off the value is kept and takes effect
// when RebuildLinks next creates such links.
void KitCloth::SetBendingStiffness(float stiffness)
{
    m_BendingStiffness = stiffness;
    m_State->bendMaterial->m_kLST = std::max(stiffness, kKitMinimumStiffness);
    m_State->body->updateLinkConstants();
}

void KitCloth::SetStretchingStiffness(float stiffness)
{
    m_StretchingStiffness = stiffness;
    m_State->stretchMaterial->m_kLST = std::max(stiffness, kKitMinimumStiffness);
    m_State->body->updateLinkConstants();
}

void KitCloth::SetDampingCoefficient(float coefficient)
{
    m_DampingCoefficient = coefficient;
    SetFlags(m_Flags);
}

// Refused, as the description test refuses it, when not finite or negative: the library takes
// the thickness as the cloth's collision margin, and one past its bounds stops the cloth for good.
void KitCloth::SetThickness(float thickness)
{
    if (!std::isfinite(thickness) || thickness < 0.0f)
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidParameter, "Cloth thickness must be finite and not negative",
                                     __FILE__, __LINE__);
        return;
    }
    // The exact value is remembered, but the margin never goes below 0.001, the same floor as in
    // the constructor.
    m_Thickness = thickness;
    m_State->body->getCollisionShape()->setMargin(std::max(thickness, 0.001f));
}

void KitCloth::SetFriction(float friction)
{
    m_Friction = friction;
    m_State->body->m_cfg.kDF = std::clamp(friction, 0.0f, 1.0f);
}

// The value reaches the library through SetFlags, so it stays without effect until the pressure
// flag is set.
void KitCloth::SetPressure(float pressure)
{
    m_Pressure = pressure;
    SetFlags(m_Flags);
}

void KitCloth::SetAttachmentResponseCoefficient(float coefficient)
{
    m_AttachmentResponse = coefficient;
    btSoftBody& body = *m_State->body;
    // Anchors copy the coefficient when they are made, so the existing ones are updated one by
    // one; later ones take the stored value.
    for (int i = 0; i < body.m_anchors.size(); ++i)
        body.m_anchors[i].m_influence = coefficient;
}

void KitCloth::SetExternalAcceleration(const Vector3f& acceleration)
{
    if (!std::isfinite(acceleration.x) || !std::isfinite(acceleration.y) || !std::isfinite(acceleration.z))
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidParameter, "Cloth acceleration must be finite", __FILE__,
                                     __LINE__);
        return;
    }
    m_ExternalAcceleration = acceleration;
}

void KitCloth::WakeUp(float wakeCounter)
{
    btSoftBody& body = *m_State->body;
    // Cloths sleep only when put to sleep: any wake counter wakes them until then.
    (void)wakeCounter;
    body.setActivationState(ACTIVE_TAG);
}

// Velocities are cleared so that a cloth woken later starts from rest instead of resuming its old
// motion. BeforeStep and AfterStep both do nothing while it sleeps.
void KitCloth::PutToSleep()
{
    btSoftBody& body = *m_State->body;
    body.setActivationState(ISLAND_SLEEPING);
    for (int i = 0; i < body.m_nodes.size(); ++i)
        body.m_nodes[i].m_v.setZero();
}

bool KitCloth::IsSleeping() const
{
    return m_State->body->getActivationState() == ISLAND_SLEEPING;
}

// Attachments

bool KitCloth::AttachToShape(const KitShape& shape, uint32_t flags)
{
    btCollisionShape* libraryShape = shape.GetCollisionShape();
    // The distance query below works on convex shapes only, and this test is what makes the cast
    // to btConvexShape valid. A refused shape leaves the cloth unchanged.
    if (libraryShape == nullptr || !libraryShape->isConvex() || !shape.IsSolid())
        return false;
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    const btTransform shapeTransform = shape.GetLibraryWorldTransform();
    const KitActor& actor = shape.GetActor();
    btRigidBody* rigid = actor.IsDynamic() ? actor.GetBody() : nullptr;
    // Without a dynamic body the inverse is the identity, so the attachment's local point is
    // simply the node's world position.
    const btTransform bodyInverse = rigid != nullptr ? rigid->getWorldTransform().inverse() : btTransform::getIdentity();
    // A two-way request on a shape without a dynamic body falls back to pinning, as there is
    // nothing to pull back on.
    const bool twoWay = (flags & kKitClothAttachmentTwoWay) != 0 && rigid != nullptr;
    bool attached = false;
    for (int i = 0; i < body.m_nodes.size(); ++i)
    {
        btGjkEpaSolver2::sResults results;
        // The node is tested as a sphere of radius zero, so a distance of zero or less means it
        // lies on the surface or inside. Every such node is attached, and the method reports false
        // if there is none.
        const btScalar distance = btGjkEpaSolver2::SignedDistance(body.m_nodes[i].m_x, 0.0f,
                                                                  static_cast<const btConvexShape*>(libraryShape),
                                                                  shapeTransform, results);
        if (distance > 0.0f)
            continue;
        KitClothAttachment attachment{&shape, i, rigid, bodyInverse * body.m_nodes[i].m_x, twoWay,
                                      (flags & kKitClothAttachmentTearable) != 0};
        if (twoWay)
            body.appendAnchor(i, rigid, attachment.local, false, m_AttachmentResponse);
        else
            state.held[static_cast<size_t>(i)] = 1;
        state.attachments.push_back(attachment);
        attached = true;
    }
    // The held marks mean nothing to the solver until this turns them into zero inverse masses.
    if (attached)
        ApplyMasses();
    return attached;
}

void KitCloth::DetachFromShape(const KitShape& shape)
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    bool changed = false;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = state.attachments.size(); i-- > 0;)
    {
        const KitClothAttachment& attachment = state.attachments[i];
        if (attachment.shape != &shape)
            continue;
        btSoftBody::Node* node = &body.m_nodes[attachment.node];
        for (int a = body.m_anchors.size(); a-- > 0;)
        {
            if (body.m_anchors[a].m_node == node && body.m_anchors[a].m_body == attachment.body)
            {
                // Order among anchors does not matter, so the last one fills the gap. Going
                // downwards, that last one has already been examined.
                body.m_anchors.swap(a, body.m_anchors.size() - 1);
                body.m_anchors.pop_back();
            }
        }
        // Cleared without asking who else holds the node; the loop further down marks it again for
        // the one-way attachments that remain.
        state.held[static_cast<size_t>(attachment.node)] = 0;
        state.attachments.erase(state.attachments.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    if (!changed)
        return;
    // A node held by another attachment stays held.
    for (const KitClothAttachment& attachment : state.attachments)
    {
        if (!attachment.twoWay)
            state.held[static_cast<size_t>(attachment.node)] = 1;
    }
    ApplyMasses();
}

// One-way attachments to bodies carry their nodes: each step moves them to where the body
// puts them by the step's end.
void KitCloth::CarryAttachedNodes(float dt)
{
    btSoftBody& body = *m_State->body;
    for (const KitClothAttachment& attachment : m_State->attachments)
    {
        if (attachment.twoWay || attachment.body == nullptr)
            continue;
        btTransform next = attachment.body->getWorldTransform();
        // A kinematic body's current transform is taken as it stands. Any other body is
        // extrapolated by its velocities over dt, which only computes a transform and does not
        // move the body.
        if (!attachment.body->isKinematicObject())
            attachment.body->predictIntegratedTransform(dt, next);
        btSoftBody::Node& node = body.m_nodes[attachment.node];
        // The node is moved through its velocity rather than placed: 0.1 short of its target with
        // a dt of 0.02 it gets a speed of 5, which covers the gap in exactly this step. Its zero
        // inverse mass keeps the links from altering that.
        node.m_v = (next * attachment.local - node.m_x) / dt;
    }
}

void KitCloth::ReleaseTornAttachments()
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    std::vector<const KitShape*> torn;
    for (const KitClothAttachment& attachment : state.attachments)
    {
        if (!attachment.tearable)
            continue;
        const btSoftBody::Node* node = &body.m_nodes[attachment.node];
        for (int l = 0; l < body.m_links.size(); ++l)
        {
            const btSoftBody::Link& link = body.m_links[l];
            // Only stretch links count, since a bending link spans two edges and does not show the
            // pull on the cloth at this node.
            if (link.m_bbending || (link.m_n[0] != node && link.m_n[1] != node))
                continue;
            const btSoftBody::Node* other = link.m_n[0] == node ? link.m_n[1] : link.m_n[0];
            if (state.held[static_cast<size_t>(state.IndexOf(other))] != 0 || other->m_battach)
                continue;
            // With a factor of 1.5 and a rest length of 0.2, the attachment gives way once the
            // neighbour is more than 0.3 away.
            if ((other->m_x - node->m_x).length() > m_AttachmentTearFactor * link.m_rl)
            {
                torn.push_back(attachment.shape);
                break;
            }
        }
        // The search ends at the first torn attachment, so one call releases at most one shape.
        // Detaching waits until the loops are over because it erases from the list they walk.
        if (!torn.empty())
            break;
    }
    // A torn attachment lets go of its shape as a whole, as a seam tears.
    for (const KitShape* shape : torn)
        DetachFromShape(*shape);
}

// Setting positions and constraints

void KitCloth::SetPositions(const void* positions, uint32_t count, uint32_t stride)
{
    btSoftBody& body = *m_State->body;
    const uint32_t n = std::min(count, GetNumberOfParticles());
    for (uint32_t i = 0; i < n; ++i)
    {
        btSoftBody::Node& node = body.m_nodes[static_cast<int>(i)];
        // Position and previous position are set together, so the jump is not taken for movement
        // within a step. Nodes beyond count keep their state.
        node.m_x = node.m_q = ToBullet(ReadVector(positions, i, stride));
        node.m_v.setZero();
        node.m_vn.setZero();
    }
    body.updateBounds();
}

void KitCloth::SetConstrainPositions(const void* positions, uint32_t count, uint32_t stride)
{
    // The new array replaces the old one whole, and its length matters: ApplyConstraints stops at
    // the shortest of positions, coefficients and nodes.
    m_ConstrainPositions.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_ConstrainPositions[i] = ReadVector(positions, i, stride);
}

void KitCloth::SetConstrainNormals(const void* normals, uint32_t count, uint32_t stride)
{
    m_ConstrainNormals.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_ConstrainNormals[i] = ReadVector(normals, i, stride);
}

void KitCloth::SetConstrainCoefficients(const KitClothConstrainCoefficients* coefficients, uint32_t count,
                                        uint32_t stride)
{
    m_Coefficients.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(&m_Coefficients[i], reinterpret_cast<const uint8_t*>(coefficients) + static_cast<size_t>(i) * stride,
                    sizeof(KitClothConstrainCoefficients));
}

// Each node stays within its maximum distance of its constrain position (the centre moved
// along the constrain normal by the bias) and outside the sphere of its collision radius
// centred that radius plus the sphere distance behind it.
void KitCloth::ApplyConstraints(float dt)
{
    btSoftBody& body = *m_State->body;
    // Nodes without both a coefficient and a position stay unconstrained, including those tearing
    // has added beyond the ends of these arrays.
    const uint32_t count = std::min({GetNumberOfParticles(), static_cast<uint32_t>(m_Coefficients.size()),
                                     static_cast<uint32_t>(m_ConstrainPositions.size())});
    // Normals are used for all constrained nodes or for none. If there are fewer normals than
    // count, the sphere is skipped and the bias has no effect.
    const bool withNormals = m_ConstrainNormals.size() >= count;
    for (uint32_t i = 0; i < count; ++i)
    {
        const KitClothConstrainCoefficients& c = m_Coefficients[i];
        btSoftBody::Node& node = body.m_nodes[static_cast<int>(i)];
        const btVector3 anchor = ToBullet(m_ConstrainPositions[i]);
        const btVector3 normal = withNormals ? ToBullet(m_ConstrainNormals[i]) : btVector3(0, 0, 0);
        btVector3 x = node.m_x;
        if (withNormals && c.collisionSphereRadius > 0.0f)
        {
            // For a unit normal, a radius of 2 and a distance of 0.5 put the centre 2.5 behind the
            // constrain position, so the sphere's surface passes 0.5 behind it.
            const btVector3 centre = anchor - normal * (c.collisionSphereRadius + c.collisionSphereDistance);
            const btVector3 offset = x - centre;
            const btScalar length = offset.length();
            // A node inside is pushed out radially to the surface. Almost at the centre there is
            // no usable direction, so it leaves along the normal.
            if (length < c.collisionSphereRadius)
                x = length > 1e-6f ? centre + offset * (c.collisionSphereRadius / length)
                                   : centre + normal * c.collisionSphereRadius;
        }
        const float maxDistance = std::max(c.maxDistance, 0.0f);
        // A bias of 1 with a maximum distance of 0.5 moves the centre 0.5 along the normal, so the
        // node may stray to that side of its constrain position but not behind it. This limit
        // comes after the sphere and wins where the two disagree.
        const btVector3 centre = anchor + normal * (c.maxDistanceBias * maxDistance);
        const btVector3 offset = x - centre;
        const btScalar length = offset.length();
        if (length > maxDistance)
            x = length > 0.0f ? centre + offset * (maxDistance / length) : centre;
        if (x != node.m_x)
        {
            node.m_x = x;
            // The velocity is derived again from the corrected movement of this step; otherwise
            // the node would keep the speed that carried it out of bounds.
            node.m_v = (x - node.m_q) / dt;
        }
    }
}

// Tearing

// Splits node from its faces that lie away from other (across the plane through node whose
// normal points at other): those faces take a new node with node's state; the link between
// the two stays on node's side, so the cloth parts across the pull.
void KitCloth::SplitNode(int node, int other)
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    btSoftBody::Node* original = &body.m_nodes[node];
    const btVector3 direction = body.m_nodes[other].m_x - original->m_x;
    std::vector<int> away;
    int kept = 0;
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        if (face.m_n[0] != original && face.m_n[1] != original && face.m_n[2] != original)
            continue;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        // A face whose centre lies exactly on the plane stays with the original node.
        if ((centre - original->m_x).dot(direction) < 0.0f)
            away.push_back(f);
        else
            ++kept;
    }
    // Splitting needs faces on both sides. If all lie on one side, as at a corner with a single
    // face, one of the two nodes would be left without any, so nothing is changed and Tear sees
    // the same node count.
    if (away.empty() || kept == 0)
        return;
    const btVector3 x = original->m_x, q = original->m_q, v = original->m_v;
    // The constructor reserved room up to m_Capacity, and Tear checks that limit before calling,
    // so this append does not move the nodes and original stays valid. The mass is again a
    // placeholder for ApplyMasses.
    body.appendNode(x, 1.0f);
    btSoftBody::Node& added = body.m_nodes[body.m_nodes.size() - 1];
    added.m_q = q;
    added.m_v = v;
    added.m_n = original->m_n;
    for (int f : away)
    {
        btSoftBody::Face& face = body.m_faces[f];
        for (auto& corner : face.m_n)
        {
            if (corner == original)
                corner = &added;
        }
    }
    // The root is inherited and the parent is the node just split. If node 100 came from point 7
    // and is split itself, the new node has root 7 for its rest lengths but parent 100 for the
    // receiver. The new node starts free even if the old one is held.
    state.roots.push_back(state.roots[static_cast<size_t>(node)]);
    state.held.push_back(0);
    m_Parents.push_back(static_cast<uint16_t>(node));
}

// Collects the stretch links pulled past the tear factor, splits nodes at the worst of them first,
// and rebuilds everything derived from the faces once at the end.
void KitCloth::Tear()
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    struct Stretched
    {
        int a, b;
        float ratio;
    };
    std::vector<Stretched> stretched;
    for (int l = 0; l < body.m_links.size(); ++l)
    {
        const btSoftBody::Link& link = body.m_links[l];
        if (link.m_bbending || link.m_rl <= 0.0f)
            continue;
        // A link with a rest length of 0.2 that is now 0.35 long has a ratio of 1.75 and tears at
        // a factor of 1.5. Links without a rest length were skipped above, as the division needs
        // one.
        const float ratio = (link.m_n[1]->m_x - link.m_n[0]->m_x).length() / link.m_rl;
        if (ratio > m_TearFactor)
            stretched.push_back({state.IndexOf(link.m_n[0]), state.IndexOf(link.m_n[1]), ratio});
    }
    if (stretched.empty())
        return;
    // Room for new nodes may run out, so the most stretched links get it first.
    std::sort(stretched.begin(), stretched.end(), [](const Stretched& x, const Stretched& y) { return x.ratio > y.ratio; });
    std::unordered_set<int> touched;
    bool split = false;
    for (const Stretched& link : stretched)
    {
        if (GetNumberOfParticles() >= m_Capacity)
            break;
        // One split per node and call: after a split the faces around both ends have changed, and
        // the ratios measured earlier no longer describe them.
        if (touched.count(link.a) != 0 || touched.count(link.b) != 0)
            continue;
        const uint32_t before = GetNumberOfParticles();
        // If the first end has no faces on its far side, the other end is tried. An unchanged node
        // count is the sign that SplitNode did nothing.
        SplitNode(link.a, link.b);
        if (GetNumberOfParticles() == before && GetNumberOfParticles() < m_Capacity)
            SplitNode(link.b, link.a);
        if (GetNumberOfParticles() != before)
        {
            touched.insert(link.a);
            touched.insert(link.b);
            split = true;
        }
    }
    if (!split)
        return;
    state.torn = true;
    // Until here the links still follow the faces as they were before the splits. Links are
    // rebuilt before the masses, because ApplyMasses also computes the constants of the new links.
    RebuildLinks();
    ApplyMasses();
    body.updateNormals();
    body.updateBounds();
}

// The step

void KitCloth::BeforeStep(float dt, const Vector3f& gravity)
{
    btSoftBody& body = *m_State->body;
    if (!body.isActive())
        return;
    CarryAttachedNodes(dt);
    // The library adds the scene's gravity to every free node; a cloth without gravity takes
    // it away again.
    btVector3 acceleration = ToBullet(m_ExternalAcceleration);
    // With a gravity of -9.8 and a dt of 0.02, the nodes receive +0.196 here, which cancels what
    // the library adds during the step.
    if ((m_Flags & kKitClothGravity) == 0)
        acceleration -= ToBullet(gravity);
    if (acceleration.isZero())
        return;
    const btVector3 delta = acceleration * dt;
    for (int i = 0; i < body.m_nodes.size(); ++i)
    {
        // Held nodes have an inverse mass of zero and must keep the velocity CarryAttachedNodes
        // has just given them.
        if (body.m_nodes[i].m_im > 0.0f)
            body.m_nodes[i].m_v += delta;
    }
}

void KitCloth::AfterStep(float dt)
{
    btSoftBody& body = *m_State->body;
    if (!body.isActive())
        return;
    // Constraints go first so that tearing measures the corrected positions. Attachments come last
    // and so look at the links as tearing left them.
    if (!m_Coefficients.empty())
        ApplyConstraints(dt);
    // At rest a link's ratio is 1, so a factor of 1 or less would split cloth that is not
    // stretched at all; it turns tearing off instead.
    if ((m_Flags & kKitClothTearable) != 0 && m_Mesh->IsTearable() && m_TearFactor > 1.0f)
        Tear();
    if (!m_State->attachments.empty())
        ReleaseTornAttachments();
}

// Copies as much as each buffer holds and reports the counts actually written. The buffers belong
// to the caller, and the cloth keeps their pointers from construction on, so they must stay valid
// as long as this may run.
void KitCloth::WriteReceiveBuffers()
{
    KitClothState& state = *m_State;
    btSoftBody& body = *state.body;
    const uint32_t nodeCount = GetNumberOfParticles();
    const uint32_t vertices = std::min(nodeCount, m_Receive.maxVertices);
    for (uint32_t i = 0; i < vertices; ++i)
    {
        const btSoftBody::Node& node = body.m_nodes[static_cast<int>(i)];
        if (m_Receive.positions != nullptr)
            m_Receive.positions[i] = FromBullet(node.m_x);
        if (m_Receive.normals != nullptr)
            m_Receive.normals[i] = FromBullet(node.m_n);
    }
    if (m_Receive.vertexCount != nullptr)
        *m_Receive.vertexCount = vertices;
    const uint32_t indexTotal = static_cast<uint32_t>(body.m_faces.size()) * 3;
    // Rounded down to whole triangles: room for 100 indices is used for 99.
    const uint32_t indices = m_Receive.indices != nullptr ? std::min(indexTotal, m_Receive.maxIndices / 3 * 3) : 0;
    for (uint32_t i = 0; i < indices; ++i)
        m_Receive.indices[i] = static_cast<uint16_t>(state.IndexOf(body.m_faces[static_cast<int>(i / 3)].m_n[i % 3]));
    if (m_Receive.indexCount != nullptr)
        *m_Receive.indexCount = indices;
    const uint32_t parents =
        m_Receive.parentIndices != nullptr ? std::min(nodeCount, m_Receive.maxParentIndices) : 0;
    // Tells the receiver which node each vertex was split from, so it can carry over data such as
    // texture coordinates; a cooked point names itself.
    for (uint32_t i = 0; i < parents; ++i)
        m_Receive.parentIndices[i] = m_Parents[i];
    if (m_Receive.parentIndexCount != nullptr)
        *m_Receive.parentIndexCount = parents;
}
