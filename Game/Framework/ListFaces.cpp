/*
 * Registers the list contracts with the script runtime; CvListView also declares View as an
 * interface.
 */
#include "Game/Framework/ListFaces.h"

#include "Game/Framework/View.h"

SCRIPT_MEMBERS(CvUIListItem)
{
}

SCRIPT_MEMBERS(CvUIList)
{
}

SCRIPT_MEMBERS(CvListView)
{
    builder.Interface<View>();
}

SCRIPT_MEMBERS(Corvane::Collections::Filter)
{
}
