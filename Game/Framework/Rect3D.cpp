/*
 * Builds a parallelogram from corners or a flat rectangle, measures it and moves it by a matrix.
 * Every way of building it ends in FromPoints, which sets width and height to NaN, meaning not
 * measured yet. The getters measure on the first request and keep the result, so code that moves a
 * corner must put NaN back, as the in-place MultFast does.
 */
#include "Game/Framework/Rect3D.h"

#include <cctype>
#include <cmath>
#include <ifaddrs.h>
#include <limits>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Corvane::Util
{
Rect3D Rect3D::FromCorners(RevazErevav::Vector3 tl, RevazErevav::Vector3 tr, RevazErevav::Vector3 bl)
{
    Rect3D rect{};
    rect.FromPoints(tl, tr, bl);
    return rect;
}

Rect3D Rect3D::FromRectangle(RevazErevav::Rect r)
{
    Rect3D rect{};
    rect.FromRect(r);
    return rect;
}

void Rect3D::FromPoints(RevazErevav::Vector3 tl, RevazErevav::Vector3 tr, RevazErevav::Vector3 bl)
{
    m_tl = tl;
    m_tr = tr;
    m_bl = bl;
    // The left edge is added to the top right corner: tl (0,2,0), tr (3,2,0) and bl (0,0,0) give
    // (3,2,0) + (0,-2,0) = (3,0,0).
    m_br = tr + (bl - tl);
    m_width = std::numeric_limits<float>::quiet_NaN();
    m_height = std::numeric_limits<float>::quiet_NaN();
}

void Rect3D::FromRect(RevazErevav::Rect r)
{
    FromPoints(RevazErevav::Vector3(r.get_xMin(), r.get_yMax(), 0.0f),
               RevazErevav::Vector3(r.get_xMax(), r.get_yMax(), 0.0f),
               RevazErevav::Vector3(r.get_xMin(), r.get_yMin(), 0.0f));
}

float Rect3D::get_width()
{
    // NaN is unequal even to itself, so an == test would not find it.
    if (std::isnan(m_width))
        m_width = RevazErevav::Vector3::Distance(m_tr, m_tl);
    return m_width;
}

float Rect3D::get_height()
{
    if (std::isnan(m_height))
        m_height = RevazErevav::Vector3::Distance(m_tl, m_bl);
    return m_height;
}

RevazErevav::Rect Rect3D::GetRect() const
{
    // Drops z and takes each edge from one corner, so the result matches the shape only when its
    // sides run along x and y.
    return RevazErevav::Rect::MinMaxRect(m_bl.x, m_bl.y, m_tr.x, m_tl.y);
}

void Rect3D::MultFast(const RevazErevav::Matrix4x4& matrix)
{
    m_tl = matrix.MultiplyPoint3x4(m_tl);
    m_tr = matrix.MultiplyPoint3x4(m_tr);
    m_bl = matrix.MultiplyPoint3x4(m_bl);
    m_br = matrix.MultiplyPoint3x4(m_br);
    m_width = std::numeric_limits<float>::quiet_NaN();
    m_height = std::numeric_limits<float>::quiet_NaN();
}

Rect3D Rect3D::MultFast(Rect3D rect, const RevazErevav::Matrix4x4& matrix)
{
    // The argument is a copy and stays as it was; the fourth corner is derived again from the
    // three moved ones.
    return FromCorners(matrix.MultiplyPoint3x4(rect.m_tl), matrix.MultiplyPoint3x4(rect.m_tr),
                       matrix.MultiplyPoint3x4(rect.m_bl));
}
}

SCRIPT_MEMBERS(Corvane::Util::Rect3D)
{
    SCRIPT_FIELD(m_tl);
    SCRIPT_FIELD(m_tr);
    SCRIPT_FIELD(m_bl);
    SCRIPT_FIELD(m_br);
    SCRIPT_FIELD(m_width);
    SCRIPT_FIELD(m_height);
}
