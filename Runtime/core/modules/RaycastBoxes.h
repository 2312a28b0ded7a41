// Box helpers of the ray-cast queries: a box record is seven floats whose last six are
// two opposite corners (x, y, z each).
#pragma once

#include <vector>

struct BoxRecord
{
    float value; // the record's leading field, not used by the box tests
    float cornerA[3];
    float cornerB[3];
};

struct CentreExtentsBox
{
    float centre[3];
    float extents[3];
};

struct MinMaxBox
{
    float minimum[3];
    float maximum[3];
};

// True as soon as the record's box overlaps (touching counts) one of the boxes.
bool IntersectAnyAABB(const BoxRecord& record, const CentreExtentsBox* boxes, int count);
// Each axis's minimum and maximum over both corners of every record; empty gives (+inf, -inf).
MinMaxBox ComputeBoundsOfBoxRecords(const std::vector<BoxRecord>& records);
