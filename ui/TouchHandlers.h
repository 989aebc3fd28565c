// Hands a node's touches to its own handlers: every control and modal screen of the ui wants a
// one-by-one listener that swallows what it claims and calls three of its member functions.
#pragma once

#include "engine/input/Touch.h"

// Registers the listener with the node's scene-graph priority and returns it (it lives with the
// node). The handlers may be protected: the caller names them from inside its own class.
template <class T>
qe::TouchListener* addTouchHandlers(T* node, bool (T::*began)(qe::Touch*), void (T::*moved)(qe::Touch*),
                                    void (T::*ended)(qe::Touch*)) {
    qe::TouchListener* listener = qe::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node, began](qe::Touch* touch) { return (node->*began)(touch); };
    listener->onTouchMoved = [node, moved](qe::Touch* touch) { (node->*moved)(touch); };
    listener->onTouchEnded = [node, ended](qe::Touch* touch) { (node->*ended)(touch); };
    qe::TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, node);
    return listener;
}
