// The crowd's per-agent steering steps, run as jobs over slices of the active agents: each
// writes only its own agent and reads others from the snapshot taken before the step.
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"

namespace
{
// Turns an agent's corridor and surroundings into motion in four steps. The first gathers
// neighbours, walls and corners, the second makes a desired velocity from them, the third bends it
// around neighbours and walls and moves the agent, and the last brings the moved position back
// onto the corridor. The order matters, because neis, the corners, dvel and braking stay on the
// agent for the steps after. Neighbour indices are places in the active lists, not agent slots, so
// those lists must stay unchanged while neighbour lists are in use.
constexpr int kNavMaxNeighbourIds = 64;

// Moves v toward target by at most maxDelta.
void NavApproach(float* v, const float* target, float maxDelta)
{
    float dv[3];
    dtVsub(dv, target, v);
    const float ds = dtVlen(dv);
    // A difference within maxDelta is added whole, so v lands on the target without overshooting.
    // With v at 0, a target of 3 and a maxDelta of 1, the difference is scaled by 1/3 and v
    // becomes 1.
    if (ds > maxDelta)
        dtVscale(dv, dv, maxDelta / ds);
    dtVadd(v, v, dv);
}

// Keeps the 8 neighbours of smallest key in ascending order.
int NavAddNeighbour(int index, float key, dtCrowdNeighbour* neis, int count)
{
    dtCrowdNeighbour* slot = nullptr;
    if (count == 0)
        slot = &neis[0];
    else if (key >= neis[count - 1].key)
    {
        // The list is sorted, so a key no smaller than the last one has no place in a full list.
        if (count >= DT_CROWDAGENT_MAX_NEIGHBOURS)
            return count;
        slot = &neis[count];
    }
    else
    {
        int i = 0;
        while (i < count && key > neis[i].key)
            i++;
        // In a full list the last entry falls off: inserting at 2 among 8 moves min(6, 5) = 5
        // entries, so nothing is written past the array.
        const int moved = dtMin(count - i, DT_CROWDAGENT_MAX_NEIGHBOURS - (i + 1));
        if (moved > 0)
            std::memmove(&neis[i + 1], &neis[i], sizeof(dtCrowdNeighbour) * static_cast<size_t>(moved));
        slot = &neis[i];
    }
    slot->index = index;
    slot->key = key;
    return dtMin(count + 1, DT_CROWDAGENT_MAX_NEIGHBOURS);
}

// The x-z distance to the goal, at most limit (limit itself when the last corner is not the end).
float NavDistanceToGoal(const dtCrowdAgent& agent, float limit)
{
    // A result equal to limit means "at least that far", which is why callers compare with a
    // strict less-than. Without corners the straight line to the corridor's target stands in.
    if (agent.ncorners > 0)
    {
        if (!(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END))
            return limit;
        return dtMin(dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), limit);
    }
    return dtMin(dtVdist2D(agent.npos, agent.corridor.getTarget()), limit);
}
}

void dtCrowd::stepNeighboursAndCorners(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    const int index = crowd.m_activeAgents[activeIndex];
    dtCrowdAgent& agent = crowd.m_agents[index];
    const dtQueryFilter* filter = &crowd.m_filters[index];
    dtNavMeshQuery* query = slice.query;
    // An agent crossing an off-mesh connection, or one without local steering, gets an empty
    // neighbour list and keeps its walls untouched.
    const bool steering = agent.state != DT_CROWDAGENT_STATE_OFFMESH &&
                          (agent.params.updateFlags & DT_CROWD_LOCAL_STEERING);

    // Neighbours by time to collision within the next two seconds.
    agent.nneis = 0;
    if (steering)
    {
        const float* pos = agent.npos;
        const float* vel = agent.vel;
        const float radius = agent.params.radius;
        // The box spans the agent's position now and in two seconds, widened by its radius;
        // buildGrid adds items with the same kind of box, so paths that may meet share cells.
        const float x1 = pos[0] + 2.0f * vel[0], z1 = pos[2] + 2.0f * vel[2];
        uint16_t ids[kNavMaxNeighbourIds];
        // A negative velocity puts the agent at the high end of the box, so the walk goes down
        // from there. Cells near the agent come first, which matters when more ids are found than
        // the array holds.
        const int order = (vel[0] < 0.0f ? 1 : 0) | (vel[2] < 0.0f ? 2 : 0);
        const int count = crowd.m_grid.queryItems(dtMin(pos[0], x1) - radius, dtMin(pos[2], z1) - radius,
                                                  dtMax(pos[0], x1) + radius, dtMax(pos[2], z1) + radius, ids,
                                                  kNavMaxNeighbourIds, order);
        for (int k = 0; k < count; ++k)
        {
            const int id = ids[k];
            const float* otherPos;
            const float* otherVel;
            float otherRadius, otherHeight;
            // Ids below the active agent count are agents, the rest are obstacles shifted by that
            // count: with 5 active agents, id 7 is entry 2 of m_activeObstacles.
            if (id < crowd.m_activeAgentCount)
            {
                const dtCrowdAgent& other = crowd.m_agents[crowd.m_activeAgents[id]];
                // Agents of lower priority are left out, so this agent neither avoids them nor is
                // pushed by them later. Agents of equal priority see each other.
                if (id == activeIndex || other.params.priority < agent.params.priority)
                    continue;
                otherPos = &crowd.m_snapshotPos[id * 3];
                otherVel = &crowd.m_snapshotVel[id * 3];
                otherRadius = other.params.radius;
                otherHeight = other.params.height;
            }
            else
            {
                const dtCrowdObstacle& obstacle =
                    crowd.m_obstacles[crowd.m_activeObstacles[id - crowd.m_activeAgentCount]];
                otherPos = obstacle.pos;
                otherVel = obstacle.vel;
                otherRadius = obstacle.radius;
                otherHeight = obstacle.height;
            }
            // The two upright extents must overlap or touch; an agent on a floor above or below is
            // no neighbour.
            if (pos[1] + agent.params.height < otherPos[1] || otherPos[1] + otherHeight < pos[1])
                continue;
            const float distance = dtVdist2D(pos, otherPos);
            const float gap = distance - (radius + otherRadius);
            float key = 0.0f;
            // Agents already touching keep key 0 and sort to the front, whichever way they move.
            if (gap > 0.00001f)
            {
                // This dot product is distance times closing speed, so the division below leaves
                // gap over closing speed, in seconds. At distance 5 with a gap of 4 and a closing
                // speed of 4, it is 5 * 4 / 20 = 1.
                const float closing = (vel[0] - otherVel[0]) * (otherPos[0] - pos[0]) +
                                      (vel[2] - otherVel[2]) * (otherPos[2] - pos[2]);
                key = distance * gap / closing;
                // Written as a negated range so that NaN fails too. Agents drawing apart give a
                // negative key, and a closing speed of zero gives infinity.
                if (!(key >= 0.0f && key <= 2.0f))
                    continue;
            }
            agent.nneis = NavAddNeighbour(id, key, agent.neis, agent.nneis);
        }
    }

    // Walls, gathered again once the agent has moved a quarter of their range.
    if (steering)
    {
        const dtAgentCorridor& corridor = agent.corridor;
        const int npath = corridor.getPathCount();
        // The corners read here are still those of an earlier search, since this step looks for
        // new ones further down. On the last polygon, or when heading straight for the end or an
        // off-mesh connection, walls are dropped so that they cannot hold the agent off its goal.
        if (npath == 0 || corridor.getFirstPoly() == corridor.getLastPoly() ||
            (agent.ncorners > 0 &&
             (agent.cornerFlags[0] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION))))
            agent.boundary.reset();
        else
        {
            // The range grows with speed: a radius of 0.5 and a speed of 3.5 give 7.5, so walls
            // are gathered again after a move of 1.875.
            const float range = agent.params.radius + 2.0f * dtVlen(agent.vel);
            if (dtVdist2D(agent.boundary.getCenter(), agent.npos) >= range * 0.25f)
                agent.boundary.update(corridor.getFirstPoly(), agent.npos, range, query, filter);
        }
    }

    // Corners, and shortcuts toward them where the surface allows.
    if (agent.state == DT_CROWDAGENT_STATE_WALKING)
    {
        dtAgentCorridor& corridor = agent.corridor;
        const dtStatus status =
            corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys, &agent.ncorners, 3, query);
        const float reachedSqr = dtSqr(0.01f);
        if (agent.ncorners == 1)
        {
            // A lone corner from a partial result does not give a usable way on, so the corridor
            // is marked invalid rather than shortened.
            if (dtStatusDetail(status, DT_PARTIAL_RESULT))
                corridor.setValid(false);
            else if (dtVdist2DSqr(corridor.getPos(), &agent.cornerVerts[0]) > reachedSqr)
                corridor.optimizePathVisibility(&agent.cornerVerts[0], query, filter);
        }
        else if (agent.ncorners >= 2 && dtVdist2DSqr(corridor.getPos(), &agent.cornerVerts[3]) > reachedSqr)
        {
            // Straight to the second corner, when that costs less than by the first.
            float t = 0.0f, direct = 0.0f, toFirst = 0.0f, onward = 0.0f;
            uint32_t mask = 0;
            query->raycastWithCost(corridor.getFirstPoly(), corridor.getPos(), &agent.cornerVerts[3], filter, &t,
                                   nullptr, &mask, &direct, nullptr);
            // Costs are compared only when the ray got the whole way to the second corner.
            if (t == 1.0f)
            {
                float t0, t1;
                query->raycastWithCost(corridor.getFirstPoly(), corridor.getPos(), &agent.cornerVerts[0], filter, &t0,
                                       nullptr, &mask, &toFirst, nullptr);
                query->raycastWithCost(agent.cornerPolys[0], &agent.cornerVerts[0], &agent.cornerVerts[3], filter,
                                       &t1, nullptr, &mask, &onward, nullptr);
                // A clear line can still cross costlier ground, so being shorter is not enough: a
                // direct cost of 9 beats 4 + 6 by way of the first corner, while 11 does not.
                if (direct < toFirst + onward)
                    corridor.optimizePathVisibility(&agent.cornerVerts[3], query, filter);
            }
        }
    }

    // The corridor stays valid while its polygons pass the filter up to where the agent steers.
    dtAgentCorridor& corridor = agent.corridor;
    if (corridor.isValid())
    {
        const int npath = corridor.getPathCount();
        const dtPolyRef* path = corridor.getPath();
        // Zero means there is nothing to steer to, and the loop below is then skipped.
        dtPolyRef steer = 0;
        if (agent.ncorners > 0)
            steer = agent.cornerPolys[0];
        else if (npath > 0)
            steer = npath > 1 ? path[1] : path[0];
        for (int i = 0; steer != 0 && i < npath; ++i)
        {
            if (!query->passFilter(path[i], filter))
            {
                corridor.setValid(false);
                break;
            }
            // Polygons past the steering one are not tested yet. For a path A, B, C, D steering to
            // C, the filter is asked about A, B and C, and the link from B to C is tested.
            if (path[i] == steer)
            {
                if (i >= 1 && !crowd.m_nav->isRuntimeLinked(path[i - 1], steer))
                    corridor.setValid(false);
                break;
            }
        }
    }
}

void dtCrowd::stepDesiredVelocity(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    dtCrowdAgent& agent = crowd.m_agents[crowd.m_activeAgents[activeIndex]];
    agent.braking = 0;
    // Neither state steers itself, so dvel is cleared here; otherwise the next snapshot would show
    // others a stale wish.
    if (agent.state == DT_CROWDAGENT_STATE_IDLE || agent.state == DT_CROWDAGENT_STATE_OFFMESH)
    {
        agent.desiredSpeed = 0.0f;
        dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
        return;
    }

    float dir[3] = {0.0f, 0.0f, 0.0f};
    if (agent.state == DT_CROWDAGENT_STATE_WALKING)
    {
        const float* toward = nullptr;
        if (agent.ncorners > 0)
            toward = &agent.cornerVerts[0];
        else if (agent.corridor.getPathCount() > 0)
            toward = agent.corridor.getTarget();
        if (toward != nullptr)
        {
            // The height difference is dropped, so a slope does not shorten the x-z part of the
            // direction.
            dtVset(dir, toward[0] - agent.npos[0], 0.0f, toward[2] - agent.npos[2]);
            dtVnormalize(dir);
        }
    }
    // A held agent still goes through the braking and separation below instead of returning early.
    const bool holds = agent.stopped || agent.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH;
    agent.desiredSpeed = holds ? 0.0f : agent.params.maxSpeed;

    if (agent.params.updateFlags & DT_CROWD_AUTO_BRAKING)
    {
        const float range = 2.0f * agent.params.radius;
        const float speed = dtVlen(agent.vel);
        const float step = speed * slice.dt;
        const float toGoal = NavDistanceToGoal(agent, range);
        // A distance capped at range proves nothing, hence the test against range. A fast agent
        // may step over the whole range, so it is measured again: with range 1, step 2 and a goal
        // 1.5 away, the first part fails and the second catches it.
        if ((toGoal < step + 0.0001f && toGoal < range) || (range < step && NavDistanceToGoal(agent, step) < step))
        {
            // Arrives within this step: onto the target, stopped.
            agent.desiredSpeed = 0.0f;
            // The corridor is collapsed first, because the position is then taken from it.
            agent.corridor.collapseToEnd();
            dtVcopy(agent.npos, agent.corridor.getPos());
            dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
            agent.boundary.reset();
            agent.braking = 1;
        }
        else if (toGoal < range && toGoal * agent.params.maxSpeed < range * speed)
        {
            // Slowing at speed² / (2 * toGoal) stops the agent just at the goal. Speed 2, 0.5 to
            // go and dt 0.05 give 2 - 0.2 = 1.8. The branch above took distances shorter than a
            // step, so toGoal is not zero here and at most half the speed is lost.
            agent.desiredSpeed = speed - speed * speed * slice.dt / (2.0f * toGoal);
            agent.boundary.reset();
            agent.braking = 1;
        }
    }
    dtVscale(agent.dvel, dir, agent.desiredSpeed);

    // Separation from the neighbours it gives way to.
    const float separation = 2.5f * agent.params.radius;
    float disp[3] = {0.0f, 0.0f, 0.0f};
    float count = 0.0f;
    for (int k = 0; k < agent.nneis; ++k)
    {
        const int other = agent.neis[k].index;
        // Obstacles are left to the sampler and to collision resolving.
        if (other >= crowd.m_activeAgentCount)
            continue;
        const float* otherPos = &crowd.m_snapshotPos[other * 3];
        float d[3] = {agent.npos[0] - otherPos[0], 0.0f, agent.npos[2] - otherPos[2]};
        const float distSqr = dtVlenSqr(d);
        // Nearly coincident agents give no usable direction; resolveCollisions moves those apart.
        if (distSqr < 0.00001f || distSqr > dtSqr(separation))
            continue;
        const float distance = std::sqrt(distSqr);
        const int otherPriority = crowd.m_agents[crowd.m_activeAgents[other]].params.priority;
        // The push fades with the square of distance: radius 0.5 gives a separation of 1.25, and
        // at 0.625 the weight is 0.7 * 0.75 = 0.525 before priorities are applied.
        const float weight = 0.7f * (1.0f - dtSqr(distance / separation)) *
                             giveWay(agent.params.priority, otherPriority, 1.0f, 2.0f);
        dtVmad(disp, disp, d, weight / distance);
        count += 1.0f;
    }
    if (count > 0.0001f)
    {
        // Averaging keeps a crowd of neighbours from pushing harder than a single one could.
        dtVmad(agent.dvel, agent.dvel, disp, 1.0f / count);
        const float speedSqr = dtVlenSqr(agent.dvel);
        const float desiredSqr = dtSqr(agent.desiredSpeed);
        // Separation may turn the agent but not speed it past its desired speed; when that is
        // zero, the factor is zero and so is dvel.
        if (speedSqr > desiredSqr)
            dtVscale(agent.dvel, agent.dvel, desiredSqr / speedSqr);
    }
}

void dtCrowd::stepAvoidanceAndIntegration(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    dtCrowdAgent& agent = crowd.m_agents[crowd.m_activeAgents[activeIndex]];
    const bool traversing = agent.state == DT_CROWDAGENT_STATE_OFFMESH;
    if (!traversing)
    {
        if (!(agent.params.updateFlags & DT_CROWD_LOCAL_STEERING))
            dtVcopy(agent.nvel, agent.dvel);
        else
        {
            dtAvoidanceSampler& sampler = slice.sampler;
            // The sampler belongs to the slice and serves its agents in turn, so the circles and
            // walls of the previous agent must go first.
            sampler.reset();
            for (int k = 0; k < agent.nneis; ++k)
            {
                const int other = agent.neis[k].index;
                if (other < crowd.m_activeAgentCount)
                {
                    const dtCrowdAgent& neighbour = crowd.m_agents[crowd.m_activeAgents[other]];
                    // Other jobs may be moving this neighbour right now, so its motion comes from
                    // the snapshot; only its parameters are read directly.
                    sampler.addCircle(&crowd.m_snapshotPos[other * 3], &crowd.m_snapshotVel[other * 3],
                                      &crowd.m_snapshotDvel[other * 3], neighbour.params.radius,
                                      giveWay(agent.params.priority, neighbour.params.priority, 0.5f, 1.0f));
                }
                else
                {
                    const dtCrowdObstacle& obstacle =
                        crowd.m_obstacles[crowd.m_activeObstacles[other - crowd.m_activeAgentCount]];
                    // An obstacle has no wish of its own, so its velocity also serves as its
                    // desired one.
                    sampler.addCircle(obstacle.pos, obstacle.vel, obstacle.vel, obstacle.radius, 1.0f);
                }
            }
            for (int k = 0; k < agent.boundary.getSegmentCount(); ++k)
            {
                const float* segment = agent.boundary.getSegment(k);
                // Walls are one-sided: a segment counts only while the agent is on its line or on
                // the side with non-negative area.
                if (dtTriArea2D(agent.npos, segment, segment + 3) >= 0.0f)
                    sampler.addSegment(segment, segment + 3);
            }
            // A type past the end of the table uses the last parameter set.
            const int type = dtMin<int>(agent.params.avoidanceType, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
            sampler.sampleVelocityAdaptive(agent.npos, agent.vel, agent.dvel, agent.nvel,
                                           &crowd.m_avoidanceParams[type], agent.params.radius, agent.desiredSpeed);
        }
    }

    // Until stepCorridorFollowing turns it into a velocity, this field holds the position before
    // the move. It is set ahead of the return so that off-mesh crossings are measured too.
    dtVcopy(agent.measuredVel, agent.npos);
    if (traversing)
        return;
    // The position moves by the velocity of the previous update; the one worked out below takes
    // effect in the next.
    dtVmad(agent.npos, agent.npos, agent.vel, slice.dt);
    const float maxDelta = agent.params.maxAcceleration * slice.dt;
    if (agent.braking)
    {
        // While braking, only speeding up is limited by acceleration. Slowing takes dvel at once,
        // as a limited slowdown could carry the agent past its goal.
        if (dtVlenSqr(agent.dvel) > dtVlenSqr(agent.vel))
            NavApproach(agent.vel, agent.dvel, maxDelta);
        else
            dtVcopy(agent.vel, agent.dvel);
        // Both velocities follow the real one, so the avoidance result does not linger while
        // braking.
        dtVcopy(agent.dvel, agent.vel);
        dtVcopy(agent.nvel, agent.vel);
    }
    else
        NavApproach(agent.vel, agent.nvel, maxDelta);
}

void dtCrowd::stepCorridorFollowing(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    const int index = crowd.m_activeAgents[activeIndex];
    dtCrowdAgent& agent = crowd.m_agents[index];
    // The difference covers collision pushes and off-mesh movement as well, but not the pull back
    // onto the corridor below.
    for (int k = 0; k < 3; ++k)
        agent.measuredVel[k] = (agent.npos[k] - agent.measuredVel[k]) / slice.dt;
    if (agent.state == DT_CROWDAGENT_STATE_OFFMESH)
    {
        agent.remainingDistance = std::numeric_limits<float>::infinity();
        return;
    }
    agent.corridor.movePosition(agent.npos, slice.query, &crowd.m_filters[index]);
    // The corridor has the last word: an agent pushed off the surface is put back where the
    // corridor could follow.
    dtVcopy(agent.npos, agent.corridor.getPos());
    // These corners serve the next update's wall test, and the off-mesh trigger of agents that are
    // waiting and so skip the search in stepNeighboursAndCorners.
    agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys, &agent.ncorners,
                               DT_CROWDAGENT_MAX_CORNERS, slice.query);
    agent.remainingDistance =
        dtPathLength(agent.npos, agent.ncorners, agent.cornerFlags, agent.cornerVerts, agent.corridor);
}
